// somora-send: delivers one command text to a running program of the series, for scripts.
#include "core/ids.h"
#include "core/usagetext.h"
#include "link/commandsender.h"
#include "link/commandtext.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <iterator>

namespace {

enum Exit { Delivered = 0, NoWindow = 1, BadArgument = 2, NotTaken = 3, NoAnswer = 4, Refused = 5, TooDeep = 6 };

// A caption as a message names it: a long one cut, so the message stays one readable line.
QString shown(const QString &caption)
{
    constexpr int Longest = 40;
    return caption.size() > Longest ? caption.left(Longest) + u'…' : caption;
}

// What the tool says on each failure, in English and in Japanese, with the
// exit code it ends with; %1 and %2 are filled in as each row says.
enum class Says { Usage, BadText, NoCaption, NoWindow, Refused, TimedOut, TooDeep, NotTaken };

struct Message
{
    Says says;
    Exit code;
    const char16_t *english;
    const char16_t *japanese;
};

constexpr Message Messages[] = {
    {Says::Usage, BadArgument, u"usage: somora-send COMMAND [CAPTION] (more in somora-send --help)",
     u"使い方: somora-send 命令文 [宛先のタイトル]（詳しくは somora-send --help）"},
    // %1 the text, %2 the longest a text may be.
    {Says::BadText, BadArgument, u"\"%1\" is not a command text (keycode_shiftstate, at most %2 bytes).",
     u"命令文「%1」が正しくありません（キー番号_シフト状態、%2 バイトまで）。"},
    {Says::NoCaption, BadArgument, u"The caption of the receiving window is empty.",
     u"宛先のタイトルが空です。"},
    // %1 the caption, here and below.
    {Says::NoWindow, NoWindow, u"No window \"%1\" was found.", u"「%1」という画面が見つかりません。"},
    {Says::Refused, Refused,
     u"Nothing was sent: the socket of \"%1\" belongs to another user or lies in a folder other "
     u"users may enter.",
     u"「%1」の受け口はほかのユーザーのものか、ほかのユーザーも入れるフォルダにあるので、命令文を送りません。"},
    // %2 the seconds waited.
    {Says::TimedOut, NoAnswer, u"\"%1\" did not finish handling the command text within %2 seconds.",
     u"「%1」が %2 秒待っても命令文の処理を終えませんでした。"},
    {Says::TooDeep, TooDeep,
     u"\"%1\" did not take the command text: it is waiting for answers to questions other command "
     u"texts opened.",
     u"「%1」はほかの命令文が開いた質問の答えを待っているので、この命令文を受け付けませんでした。"},
    {Says::NotTaken, NotTaken, u"\"%1\" did not take the command text.",
     u"「%1」が命令文を受け取りませんでした。"},
};

int fail(Says says, const QString &first = QString(), const QString &second = QString())
{
    const Message *message = std::find_if(std::begin(Messages), std::end(Messages),
                                          [says](const Message &row) { return row.says == says; });
    QString text = QString::fromUtf16(UsageText::japanese() ? message->japanese : message->english);
    if (text.contains(QLatin1String("%2")))
        text = text.arg(first, second);
    else if (text.contains(QLatin1String("%1")))
        text = text.arg(first);
    // In the system's encoding, so that a Japanese console shows it as written.
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::System);
    err << "somora-send: " << text << '\n';
    return message->code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    switch (UsageText::asked(arguments)) {
    case UsageText::Asked::Help: UsageText::print(UsageText::sender()); return 0;
    case UsageText::Asked::Version: UsageText::print(UsageText::version()); return 0;
    case UsageText::Asked::Nothing: break;
    }
    if (arguments.isEmpty() || arguments.size() > 2)
        return fail(Says::Usage);
    const QString &text = arguments[0];
    const QString caption = arguments.size() > 1 ? arguments[1] : Captions::program();
    // Only what a receiver would act on, or its idle word, is worth sending.
    if (text != u"SEND" && !CommandText::parse(text))
        return fail(Says::BadText, text.left(40), QString::number(CommandText::MaxBytes));
    if (caption.isEmpty())
        return fail(Says::NoCaption);
    switch (CommandSender::send(caption, text)) {
    case CommandSender::Result::Delivered: return Delivered;
    case CommandSender::Result::NoWindow: return fail(Says::NoWindow, shown(caption));
    case CommandSender::Result::Refused: return fail(Says::Refused, shown(caption));
    case CommandSender::Result::TimedOut:
        return fail(Says::TimedOut, shown(caption),
                    QString::number(
                        std::chrono::duration_cast<std::chrono::seconds>(CommandSender::AnswerTime).count()));
    case CommandSender::Result::TooDeep: return fail(Says::TooDeep, shown(caption));
    case CommandSender::Result::Failed: break;
    }
    return fail(Says::NotTaken, shown(caption));
}
