// The print dialog: the printer jobs go to and the number of copies.
#include "ui/print/printdialog.h"

#include "core/prompter.h"
#include "core/uistyle.h"
#include "core/virtualkeys.h"
#include "model/print/copiesrule.h"
#include "model/print/printerservice.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

const QString Title = QStringLiteral("印刷");

// The room a line edit leaves between its frame and its text on either side.
constexpr int LineEditSideMargin = 2;
// The copies box's font shrinks no further for a long number.
constexpr int SmallestCopiesPixels = 8;

// Where everything lies, in pixels within the client area; the captions
// take the size of their text.
namespace Layout {
constexpr QSize Client(361, 214);
constexpr QPoint PrinterCaption(24, 32);
constexpr QRect Printers(24, 48, 313, 27);
constexpr QRect Note(24, 80, 230, 28);
constexpr QRect Properties(256, 80, 81, 25);
constexpr QPoint CopiesCaption(64, 128);
constexpr QRect Copies(120, 128, 41, 28);
constexpr QRect Up(160, 128, 33, 14);
constexpr QRect Down(160, 142, 33, 14);
constexpr QRect Start(176, 168, 81, 33);
constexpr QRect Cancel(264, 168, 81, 33);
} // namespace Layout

// Typing stops at three characters; the arrows and buttons may go beyond,
// and text set from code is never checked.
class TypedLength : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        return input.size() <= CopiesRule::TypedLength ? Acceptable : Invalid;
    }
};

QLabel *caption(QWidget *parent, QPoint topLeft, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

QPushButton *button(QWidget *parent, const QRect &geometry, const QString &text,
                    const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setObjectName(name);
    return b;
}

} // namespace

PrintDialog::PrintDialog(PrinterService &printers, Prompter &prompter, PrinterFile printerFile,
                         const QIcon &icon, QWidget *parent)
    : QDialog(parent)
    , m_service(printers)
    , m_prompter(prompter)
    , m_printerFile(std::move(printerFile))
{
    setWindowTitle(Title);
    setWindowIcon(icon);
    setWindowFlags(UiStyle::fixedDialogFlags());
    setFixedSize(Layout::Client);
    setFont(UiStyle::font(UiStyle::Gothic, 9));
    setModal(true);

    const QFont large = UiStyle::font(UiStyle::PGothic, 14.25);
    const QFont arrows = UiStyle::font(UiStyle::PGothic, 6);

    caption(this, Layout::PrinterCaption, QStringLiteral("プリンタ名"));
    m_printers = new QComboBox(this);
    m_printers->setGeometry(Layout::Printers);
    m_printers->setObjectName(QStringLiteral("printerList"));
    m_printers->setFont(large);
    m_printers->setEditable(false);

    m_note = new QLabel(
        QStringLiteral("プリンタがフチなし印刷に対応している場合、フチなし印刷は解除しておいて下さい→"),
        this);
    m_note->setGeometry(Layout::Note);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);
    // The whole note fits its two lines only a size below the dialog's own.
    m_note->setFont(UiStyle::font(UiStyle::Gothic, 7.5));
    QPalette red = m_note->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    m_note->setPalette(red);

    m_properties = button(this, Layout::Properties, QStringLiteral("プロパティ"),
                          QStringLiteral("propertiesButton"));

    caption(this, Layout::CopiesCaption, QStringLiteral("印刷部数"));
    m_copies = new QLineEdit(QStringLiteral("1"), this);
    m_copies->setGeometry(Layout::Copies);
    m_copies->setObjectName(QStringLiteral("copiesBox"));
    m_copies->setFont(large);
    m_copies->setValidator(new TypedLength(m_copies));
    // Half-width digits, as the other number boxes ask: an input method
    // left to its own would type full-width ones.
    m_copies->setInputMethodHints(Qt::ImhDigitsOnly);
    m_copies->installEventFilter(this);
    m_copiesFont = large;
    connect(m_copies, &QLineEdit::textChanged, this, &PrintDialog::fitCopies);

    m_up = button(this, Layout::Up, QStringLiteral("▲"), QStringLiteral("upButton"));
    m_down = button(this, Layout::Down, QStringLiteral("▼"), QStringLiteral("downButton"));
    for (QPushButton *arrow : {m_up, m_down}) {
        arrow->setFont(arrows);
        arrow->setAutoDefault(false);
        // The box stays where the typing goes.
        arrow->setFocusPolicy(Qt::NoFocus);
    }

    m_start =
        button(this, Layout::Start, QStringLiteral("印刷開始"), QStringLiteral("startButton"));
    m_start->setDefault(true);
    m_cancel = button(this, Layout::Cancel, QStringLiteral("キャンセル"),
                      QStringLiteral("cancelButton"));

    setTabOrder(m_printers, m_properties);
    setTabOrder(m_properties, m_copies);
    setTabOrder(m_copies, m_start);
    setTabOrder(m_start, m_cancel);

    connect(m_printers, &QComboBox::activated, this, &PrintDialog::choosePrinter);
    connect(m_properties, &QPushButton::clicked, this,
            [this] {
                if (Status shown = m_service.showProperties(m_printers->currentText(), this); !shown)
                    m_prompter.tell(shown.reason(), Title, Prompter::Icon::Critical);
            });
    connect(m_up, &QPushButton::clicked, this, [this] {
        setCopiesText(CopiesRule::afterButton(copiesText(), CopiesRule::Button::Up));
        m_copies->setFocus();
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        setCopiesText(CopiesRule::afterButton(copiesText(), CopiesRule::Button::Down));
        m_copies->setFocus();
    });
    connect(m_start, &QPushButton::clicked, this, [this] { finish(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center()
             - QPoint(Layout::Client.width() / 2, Layout::Client.height() / 2));
}

bool PrintDialog::ask()
{
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    m_copies->setEnabled(true);
    return exec() == QDialog::Accepted;
}

QString PrintDialog::copiesText() const
{
    return m_copies->text();
}

void PrintDialog::setCopiesText(const QString &text)
{
    m_copies->setText(text);
}

void PrintDialog::fitCopies()
{
    // The box is narrow for its large font: three digits fit, while a
    // fourth, which the arrows allow, would scroll the first out of sight
    // and 1000 would read as 000. A longer number takes a font just small
    // enough for the whole of it, by the measure the box scrolls by.
    QStyleOptionFrame frame;
    frame.initFrom(m_copies);
    frame.rect = m_copies->rect();
    frame.lineWidth = m_copies->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, m_copies);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QMargins text = m_copies->textMargins();
    const int room =
        m_copies->style()->subElementRect(QStyle::SE_LineEditContents, &frame, m_copies).width()
        - text.left() - text.right() - 2 * LineEditSideMargin;
    const auto width = [this](const QFont &font) {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(m_copies->text()) + 1
               + std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    };
    QFont font = m_copiesFont;
    while (font.pixelSize() > SmallestCopiesPixels && width(font) > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != m_copies->font())
        m_copies->setFont(font);
}

void PrintDialog::load()
{
    QString name = m_service.current();
    if (const std::optional<QString> remembered = m_printerFile.read())
        name = *remembered;
    const QStringList installed = m_service.installed();
    m_printers->addItems(installed);
    if (!installed.contains(name))
        name = m_service.current();
    if (installed.isEmpty()) {
        m_prompter.tell(
            QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません"),
            Title, Prompter::Icon::Critical);
        return;
    }
    m_printers->setCurrentIndex(std::max(0, m_printers->findText(name, Qt::MatchExactly
                                                                     | Qt::MatchCaseSensitive)));
}

void PrintDialog::choosePrinter()
{
    if (Status written = m_printerFile.write(m_printers->currentText()); !written)
        m_prompter.tell(QStringLiteral("選んだプリンタを次回のために記録できませんでした。\n%1")
                            .arg(written.reason()),
                        Title, Prompter::Icon::Warning);
}

void PrintDialog::reject()
{
    // Escape and the close box end the dialog as the cancel button does.
    finish(false);
}

void PrintDialog::finish(bool started)
{
    setCopiesText(CopiesRule::atClose(copiesText()));
    const QString chosen = m_printers->currentText();
    if (!chosen.isEmpty() && chosen != m_service.current())
        m_service.makeCurrent(chosen);
    done(started ? QDialog::Accepted : QDialog::Rejected);
}

bool PrintDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Every key tidies the number first, then takes its own effect.
    if (watched == m_copies && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int code = key == Qt::Key_Up ? VirtualKeys::Up
                         : key == Qt::Key_Down ? VirtualKeys::Down
                                               : 0;
        // Only a changed number is written back, so the caret and the
        // selection stay where the user put them.
        const QString tidied = CopiesRule::afterKey(copiesText(), code);
        if (tidied != copiesText())
            setCopiesText(tidied);
    }
    return QDialog::eventFilter(watched, event);
}
