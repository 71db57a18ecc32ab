// Command texts on Windows: WM_COPYDATA blocks sent to the main window, seen by a native event filter before the toolkit handles the message.
#include "link/commandreceiver.h"

#include "link/commandtext.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <string>

#include <windows.h>

namespace {

QString windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return QString();
    std::wstring text(size_t(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    return QString::fromWCharArray(text.data(), qMax(copied, 0));
}

// The bytes up to the first NUL, or all of them when a sender left it out;
// nothing past cbData is read.
QString decodeAnsi(const char *bytes, int size)
{
    const int length = int(qstrnlen(bytes, uint(size)));
    if (length == 0)
        return QString();
    const int characters = MultiByteToWideChar(CP_ACP, 0, bytes, length, nullptr, 0);
    if (characters <= 0)
        return QString();
    std::wstring text(size_t(characters), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes, length, text.data(), characters);
    return QString::fromWCharArray(text.data(), characters);
}

class CopyDataReceiver final : public CommandReceiver, public QAbstractNativeEventFilter
{
public:
    ~CopyDataReceiver() override { stop(); }

    Status start(const QString &caption, WId window, Handler handler) override
    {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application || !window)
            return Status::failure(QStringLiteral("命令文を受け取るウィンドウがありません。"));
        m_caption = caption;
        m_window = reinterpret_cast<HWND>(window);
        m_handler = std::move(handler);
        application->installNativeEventFilter(this);
        return Status();
    }

    void stop() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
        m_window = nullptr;
        m_handler = nullptr;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (eventType != "windows_generic_MSG" || !m_handler)
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_COPYDATA || !addressedHere(msg->hwnd))
            return false;
        const auto *block = reinterpret_cast<const COPYDATASTRUCT *>(msg->lParam);
        // Over the longest text a sender may send, counting its NUL: refused
        // unread, so that a stray sender cannot make the program copy a
        // block of any size.
        if (!block || block->cbData > DWORD(CommandText::MaxBytes + 1)
            || (block->cbData > 0 && !block->lpData)) {
            *result = FALSE;
            return true;
        }
        // Inside as many questions opened by earlier texts as it nests: the
        // sender hears at once that nothing ran.
        if (m_depth >= MaxNesting) {
            *result = CommandText::TooDeep;
            return true;
        }
        // The block belongs to the sender and is gone once this message
        // returns; the handling may nest further messages, so it works on a copy.
        const QByteArray bytes(static_cast<const char *>(block->lpData), int(block->cbData));
        const QString text = decodeAnsi(bytes.constData(), int(bytes.size()));
        // stop() may run inside the handling, when a question's wait lets
        // the window close.
        const Handler handler = m_handler;
        if (const std::optional<CommandText::Key> key = CommandText::parse(text)) {
            ++m_depth;
            handler(*key);
            --m_depth;
        }
        *result = TRUE;
        return true;
    }

private:
    // A question the handling asks is titled with the same caption and lies
    // above the main window, so a sender looking for the caption meanwhile
    // finds the question: a text sent there is as much this program's.
    bool addressedHere(HWND window) const
    {
        if (window == m_window)
            return true;
        return GetAncestor(window, GA_ROOT) == window && windowText(window) == m_caption;
    }

    QString m_caption;
    HWND m_window = nullptr;
    Handler m_handler;
    // Texts being handled, each inside a question of the one before.
    int m_depth = 0;
};

} // namespace

std::unique_ptr<CommandReceiver> CommandReceiver::create()
{
    return std::make_unique<CopyDataReceiver>();
}
