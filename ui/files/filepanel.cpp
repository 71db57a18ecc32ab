// The controls of the file panel through which maps are opened, saved and deleted.
#include "ui/files/filepanel.h"

#include "core/uistyle.h"
#include "model/files/filenamecleaner.h"
#include "model/files/mapfilerequests.h"

#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// The whole name is selected whenever the box takes the focus, so typing
// replaces it.
class NameBox final : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        selectAll();
        // A click places the text cursor after focusing; select once it has.
        if (event->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

QPushButton *addButton(QWidget *panel, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, panel);
    button->setGeometry(geometry);
    return button;
}

// Where everything lies, in pixels within the panel's inner area.
namespace Layout {
constexpr QPoint FolderLabel(24, 56);
constexpr QRect FileList(24, 72, 193, 198);
constexpr QRect Delete(232, 72, 57, 33);
constexpr QPoint NameCaption(24, 280);
constexpr QRect NameBox(24, 296, 193, 18);
constexpr QRect OpenSave(232, 288, 57, 33);
} // namespace Layout

} // namespace

FilePanel::FilePanel(MapFileRequests &files, const QString &mapsFolder, QWidget *parent)
    : QWidget(parent)
    , m_files(files)
    , m_folder(mapsFolder)
{
    const QFont listFont = UiStyle::font(UiStyle::PGothic, 12);

    m_folderLabel = new QLabel(mapsFolder + u'/', this);
    m_folderLabel->setObjectName(QStringLiteral("folderLabel"));
    m_folderLabel->move(Layout::FolderLabel);
    m_folderLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_folderLabel->adjustSize();

    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("fileList"));
    m_fileList->setGeometry(Layout::FileList);
    m_fileList->setFont(listFont);
    // The maps folder's path stands above the list as its caption.
    m_fileList->setAccessibleName(m_folderLabel->text());
    connect(m_fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_nameBox->setText(item->text());
        m_nameBox->setFocus(Qt::OtherFocusReason);
    });

    m_delete = addButton(this, QStringLiteral("削除"), Layout::Delete);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    connect(m_delete, &QPushButton::clicked, this, &FilePanel::pressDelete);

    m_nameBox = new NameBox(this);
    m_nameBox->setObjectName(QStringLiteral("nameBox"));
    m_nameBox->setGeometry(Layout::NameBox);
    m_nameBox->setTextMargins(0, 0, 0, 0);
    m_nameBox->setAccessibleName(QStringLiteral("ファイル名"));
    connect(m_nameBox, &QLineEdit::returnPressed, this, &FilePanel::pressOpenSave);

    m_openSave = addButton(this, QStringLiteral("開く"), Layout::OpenSave);
    m_openSave->setObjectName(QStringLiteral("openSaveButton"));
    connect(m_openSave, &QPushButton::clicked, this, &FilePanel::pressOpenSave);

    // Only the panel's own surface and title bar hide the toolbar's highlight.
    for (QWidget *control : {static_cast<QWidget *>(m_fileList), static_cast<QWidget *>(m_delete),
                             static_cast<QWidget *>(m_nameBox), static_cast<QWidget *>(m_openSave)})
        control->setAttribute(Qt::WA_NoMousePropagation);
    readFolder();
}

void FilePanel::showFilePanel(Command mode)
{
    m_mode = mode;
    m_openSave->setText(mode == Command::Save ? QStringLiteral("保存") : QStringLiteral("開く"));
    readFolder();
    emit shown(title());
    m_nameBox->setFocus(Qt::OtherFocusReason);
}

QString FilePanel::title() const
{
    return m_mode == Command::Save ? QStringLiteral("　保存") : QStringLiteral("　開く");
}

void FilePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    UiStyle::drawCaption(p, Layout::NameCaption, QStringLiteral("ファイル名"),
                         UiStyle::colour(UiStyle::CaptionText));
}

void FilePanel::pressOpenSave()
{
    const QString name = m_nameBox->text();
    if (name.isEmpty() || !isVisible())
        return;
    if (m_mode == Command::Open) {
        m_files.openMap(name);
    } else {
        const QString cleaned = FileNameCleaner::cleanFileName(name);
        m_nameBox->setText(cleaned);
        m_files.saveMap(cleaned);
    }
    emit finished();
    readFolder();
}

void FilePanel::pressDelete()
{
    m_files.deleteMap(m_nameBox->text());
    readFolder();
}

void FilePanel::readFolder()
{
    m_fileList->clear();
    QDir folder(m_folder);
    m_fileList->addItems(
        folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
}
