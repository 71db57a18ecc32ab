// Prompts shown as the toolkit's modal dialogs.
#include "ui/dialogprompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Where a line of a message may end without cutting a word: after a
// Japanese comma or stop, a blank, or a folder separator of a path.
bool breaksAfter(QChar c)
{
    return c == u'、' || c == u'。' || c == u'，' || c == u'．' || c == u' ' || c == u'\u3000'
           || c == u'/' || c == u'\\';
}

// The text with every line no wider than `width`: a longer line ends after
// the last natural place that fits, or, where none does (a long file name),
// after the last character that fits.
QString wrapped(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (QString rest : text.split(u'\n')) {
        while (metrics.horizontalAdvance(rest) > width) {
            qsizetype fit = 0;
            while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= width)
                ++fit;
            if (fit > 0 && fit < rest.size() && rest[fit].isLowSurrogate())
                --fit;
            if (fit == 0)
                fit = rest[0].isHighSurrogate() && rest.size() > 1 ? 2 : 1;
            qsizetype cut = fit;
            for (qsizetype i = fit; i > 0; --i) {
                if (breaksAfter(rest[i - 1])) {
                    cut = i;
                    break;
                }
            }
            lines << rest.left(cut);
            rest = rest.mid(cut);
        }
        lines << rest;
    }
    return lines.join(u'\n');
}

// The widest line the box can show without wrapping it itself: the toolkit
// wraps a message box's text when the box would grow past half the screen
// (and never past 500 pixels), and breaks an unbreakable line anywhere only
// once the box has grown far wider still.
int textWidth(const QMessageBox &box)
{
    const QScreen *screen = box.screen();
    const int available = screen ? screen->availableGeometry().width() : 1024;
    const int boxLimit = qMin(available / 2, 500);
    const QStyle *style = box.style();
    const int icon = box.icon() == QMessageBox::NoIcon
                         ? 0
                         : style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QMargins margins =
        box.layout() ? box.layout()->contentsMargins() : QMargins(20, 0, 20, 0);
    // The spacing beside the icon and some room to spare for a style's frame.
    const int chrome = margins.left() + margins.right() + icon + 40;
    return qMax(120, boxLimit - chrome);
}

} // namespace

Prompter::Answer DialogPrompter::message(const Message &message)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(message.title);
    switch (message.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    // Broken where a reader expects it: left to the toolkit, a long path
    // stretches the box across the screen and a sentence may lose its last
    // character to a line of its own.
    box.setTextFormat(Qt::PlainText);
    const QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    box.setText(wrapped(message.text, QFontMetrics(label ? label->font() : box.font()),
                        textWidth(box)));
    QList<QPair<QAbstractButton *, Answer>> buttons;
    auto add = [&](const QString &caption, QMessageBox::ButtonRole role, Answer answer) {
        buttons.append({box.addButton(caption, role), answer});
    };
    switch (message.buttons) {
    case Buttons::Ok:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, Ok);
        break;
    case Buttons::YesNo:
        add(QStringLiteral("はい(&Y)"), QMessageBox::YesRole, Yes);
        add(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, No);
        break;
    case Buttons::YesNoCancel:
        add(QStringLiteral("はい(&Y)"), QMessageBox::YesRole, Yes);
        add(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, No);
        add(QStringLiteral("キャンセル"), QMessageBox::RejectRole, Cancel);
        break;
    }
    if (message.defaultButton >= 0 && message.defaultButton < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton *>(buttons[message.defaultButton].first));
    box.exec();
    for (const auto &[button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Closed without a button: the box's escape answer.
    return message.buttons == Buttons::YesNo ? No : (message.buttons == Buttons::Ok ? Ok : Cancel);
}

QString DialogPrompter::input(const QString &prompt, const QString &title)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal,
                                               QString(), &ok);
    return ok ? text : QString();
}

QString DialogPrompter::openFile(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, QString(), filter);
}

std::optional<Bgr> DialogPrompter::chooseColour(Bgr initial)
{
    const QColor colour = QColorDialog::getColor(QColor(Colour::toRgb(initial)), m_parent);
    if (!colour.isValid())
        return std::nullopt;
    return Colour::toBgr(colour.rgb());
}
