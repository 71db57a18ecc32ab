// somora-send: delivers one command text to a running program of the series, for scripts.
#include "core/ids.h"
#include "core/usagetext.h"
#include "link/commandsender.h"
#include "link/commandtext.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

enum Exit { Delivered = 0, NoWindow = 1, BadArgument = 2, NotTaken = 3, NoAnswer = 4, Refused = 5, TooDeep = 6 };

// A caption as a message names it: a long one cut, so the message stays one readable line.
QString shown(const QString &caption)
{
    constexpr int Longest = 40;
    return caption.size() > Longest ? caption.left(Longest) + u'…' : caption;
}

int fail(Exit code, const QString &message)
{
    // In the system's encoding, so that a Japanese console shows it as written.
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::System);
    err << "somora-send: " << message << '\n';
    return code;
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
        return fail(BadArgument, QStringLiteral("使い方: somora-send 命令文 [宛先のタイトル]"
                                                "（詳しくは somora-send --help）"));
    const QString &text = arguments[0];
    const QString caption = arguments.size() > 1 ? arguments[1] : Captions::program();
    // Only what a receiver would act on, or its idle word, is worth sending.
    if (text != u"SEND" && !CommandText::parse(text))
        return fail(BadArgument,
                    QStringLiteral("命令文「%1」が正しくありません（キー番号_シフト状態、%2 バイトまで）。")
                        .arg(text.left(40))
                        .arg(CommandText::MaxBytes));
    if (caption.isEmpty())
        return fail(BadArgument, QStringLiteral("宛先のタイトルが空です。"));
    switch (CommandSender::send(caption, text)) {
    case CommandSender::Result::Delivered: return Delivered;
    case CommandSender::Result::NoWindow:
        return fail(NoWindow, QStringLiteral("「%1」という画面が見つかりません。").arg(shown(caption)));
    case CommandSender::Result::Refused:
        return fail(Refused, QStringLiteral("「%1」の受け口はほかのユーザーのものか、ほかのユーザーも入れる"
                                            "フォルダにあるので、命令文を送りません。")
                                 .arg(shown(caption)));
    case CommandSender::Result::TimedOut:
        return fail(NoAnswer, QStringLiteral("「%1」が %2 秒待っても命令文の処理を終えませんでした。")
                                  .arg(shown(caption))
                                  .arg(std::chrono::duration_cast<std::chrono::seconds>(
                                           CommandSender::AnswerTime)
                                           .count()));
    case CommandSender::Result::TooDeep:
        return fail(TooDeep, QStringLiteral("「%1」はほかの命令文が開いた質問の答えを待っているので、"
                                            "この命令文を受け付けませんでした。")
                                 .arg(shown(caption)));
    case CommandSender::Result::Failed: break;
    }
    return fail(NotTaken, QStringLiteral("「%1」が命令文を受け取りませんでした。").arg(shown(caption)));
}
