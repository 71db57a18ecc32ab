// The file panel through which maps are opened, saved and deleted.
#include "files/filepanel.h"

#include "app/uistyle.h"
#include "files/filenamecleaner.h"
#include "map/mapcanvas.h"

#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

QPushButton *addButton(QWidget *panel, const QString &text, QPoint topLeft)
{
    auto *button = new QPushButton(text, panel);
    button->setGeometry(QRect(topLeft + QPoint(1, 1), QSize(57, 33)));
    return button;
}

} // namespace

FilePanel::FilePanel(QWidget *parent)
    : SidePanel(QSize(305, 337), QStringLiteral("　開く"), 20, 256, parent)
{
    const QFont listFont = UiStyle::font(UiStyle::PGothic, 12);

    m_folderLabel = new QLabel(this);
    m_folderLabel->move(24 + 1, 56 + 1);
    m_folderLabel->setAttribute(Qt::WA_TranslucentBackground);

    m_fileList = new QListWidget(this);
    m_fileList->setGeometry(24 + 1, 72 + 1, 193, 198);
    m_fileList->setFont(listFont);
    connect(m_fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_nameBox->setText(item->text());
        m_nameBox->setFocus(Qt::OtherFocusReason);
    });

    m_delete = addButton(this, QStringLiteral("削除"), {232, 72});
    connect(m_delete, &QPushButton::clicked, this, &FilePanel::pressDelete);

    addCaption(QStringLiteral("ファイル名"), {24, 280});
    m_nameBox = new NameBox(this);
    m_nameBox->setGeometry(24 + 1, 296 + 1, 193, 18);
    m_nameBox->setTextMargins(0, 0, 0, 0);
    connect(m_nameBox, &QLineEdit::returnPressed, this, &FilePanel::pressOpenSave);

    m_openSave = addButton(this, QStringLiteral("開く"), {232, 288});
    connect(m_openSave, &QPushButton::clicked, this, &FilePanel::pressOpenSave);

    // Only the panel's own surface and title bar hide the toolbar's highlight.
    for (QWidget *control : {static_cast<QWidget *>(m_fileList), static_cast<QWidget *>(m_delete),
                             static_cast<QWidget *>(m_nameBox), static_cast<QWidget *>(m_openSave)})
        control->setAttribute(Qt::WA_NoMousePropagation);
}

FilePanel::~FilePanel() = default;

void FilePanel::attach(const Context &context)
{
    m_canvas = &context.canvas;
    m_document = std::make_unique<CanvasDocument>(context.canvas, context.columnsBox,
                                                  context.rowsBox);
    m_files = std::make_unique<MapFiles>(context.prompter, *m_document, context.mapsFolder);
    m_folderLabel->setText(context.mapsFolder + u'/');
    m_folderLabel->adjustSize();
    readFolder();
}

void FilePanel::showFilePanel(int mode)
{
    const bool saving = mode == SaveMode;
    setTitle(saving ? QStringLiteral("　保存") : QStringLiteral("　開く"));
    m_openSave->setText(saving ? QStringLiteral("保存") : QStringLiteral("開く"));
    readFolder();
    show();
    m_nameBox->setFocus(Qt::OtherFocusReason);
}

void FilePanel::pressOpenSave()
{
    const QString name = m_nameBox->text();
    if (name.isEmpty() || !m_files || !isVisible())
        return;
    // The mode lives in the button's caption and nowhere else.
    if (m_openSave->text().contains(QStringLiteral("開く"))) {
        m_files->openMap(name);
    } else {
        const QString cleaned = FileNameCleaner::cleanFileName(name);
        m_nameBox->setText(cleaned);
        m_files->saveMap(cleaned);
    }
    hide();
    m_canvas->setFocus();
    readFolder();
}

void FilePanel::pressDelete()
{
    if (!m_files)
        return;
    m_files->deleteMap(m_nameBox->text());
    readFolder();
}

void FilePanel::readFolder()
{
    m_fileList->clear();
    if (!m_files)
        return;
    QDir folder(m_files->folder());
    m_fileList->addItems(
        folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
}
