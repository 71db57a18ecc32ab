// What somora and somora-send print for --help and --version, before any window, in English or Japanese.
#include "core/usagetext.h"

#include "core/ids.h"

#include <QLocale>
#include <QTextStream>

UsageText::Asked UsageText::asked(const QStringList &arguments)
{
    if (arguments == QStringList{QStringLiteral("--help")})
        return Asked::Help;
    if (arguments == QStringList{QStringLiteral("--version")})
        return Asked::Version;
    return Asked::Nothing;
}

bool UsageText::japanese()
{
    // The first language the user asked for: LANGUAGE, LC_ALL, LC_MESSAGES
    // or LANG on Linux, the display language on Windows.
    return QLocale::system().uiLanguages().value(0).startsWith(QLatin1String("ja"));
}

QString UsageText::version()
{
    return (japanese() ? QStringLiteral("♪ソモラ %1.%2") : QStringLiteral("Somora %1.%2"))
        .arg(SOMORA_VERSION_MAJOR)
        .arg(SOMORA_VERSION_MINOR, 2, 10, QLatin1Char('0'));
}

QString UsageText::program()
{
    if (!japanese())
        return QStringLiteral(
            "Usage: somora [CALLER]\n"
            "       somora --open MAPFILE\n"
            "An editor that draws route sketches and guide maps from 32 x 32-pixel cells.\n"
            "\n"
            "  CALLER     The text a companion program passes when it starts the editor.\n"
            "             With any text the map is handed back as \"tapp5m.sys\" when the\n"
            "             editor closes; \"keru\" also shows that the image program called it.\n"
            "  --open MAPFILE\n"
            "             Start with that map open, as the file panel opens it; there is no\n"
            "             caller then, and nothing is written when the editor closes.\n"
            "  --help     Print this help and exit.\n"
            "  --version  Print the version and exit.\n"
            "\n"
            "A running Somora takes command texts from somora-send.");
    return QStringLiteral(
        "使い方: somora [呼び出し元]\n"
        "        somora --open 地図ファイル\n"
        "32 x 32 ピクセルのマスを並べて道順地図・案内図を描くエディタです。\n"
        "\n"
        "  呼び出し元  ほかのプログラムが起動するときに渡す文字列です。何か渡されたときは、\n"
        "              終わるときに地図を「tapp5m.sys」として返します。\n"
        "              「keru」のときは、画像プログラムからの呼び出しであることを表示します。\n"
        "  --open 地図ファイル\n"
        "              その地図を開いて始めます（ファイルパネルで開くのと同じです）。\n"
        "              呼び出し元はなく、終わるときに何も書きません。\n"
        "  --help      この説明を表示して終了します。\n"
        "  --version   版を表示して終了します。\n"
        "\n"
        "動いている ♪ソモラ には somora-send で命令文を送れます。");
}

QString UsageText::sender()
{
    if (!japanese())
        return QStringLiteral(
                   "Usage: somora-send COMMAND [CAPTION]\n"
                   "Sends one command text to a running Somora (or another program of the same\n"
                   "series) and waits until it has been handled.\n"
                   "\n"
                   "  COMMAND    \"keycode_shiftstate\" (39_0 moves the cursor right), or SEND\n"
                   "  CAPTION    The caption of the receiving window; \"%1\" when left out\n"
                   "  --help     Print this help and exit.\n"
                   "  --version  Print the version and exit.\n"
                   "\n"
                   "Exit status: 0 delivered, 1 no such window, 2 wrong arguments,\n"
                   "3 not taken, 4 not handled within 30 seconds,\n"
                   "5 not sent, the receiver's socket being another user's,\n"
                   "6 refused, the receiver waiting for answers to questions other command texts opened")
            .arg(Captions::program());
    return QStringLiteral(
               "使い方: somora-send 命令文 [宛先のタイトル]\n"
               "動いている ♪ソモラ（または同じシリーズのプログラム）に命令文を一つ送り、\n"
               "その処理が終わるまで待ちます。\n"
               "\n"
               "  命令文          「キー番号_シフト状態」（例: 39_0 でカーソルを右へ）、または SEND\n"
               "  宛先のタイトル  送り先の画面のタイトル。省略すると「%1」\n"
               "  --help          この説明を表示して終了します。\n"
               "  --version       版を表示して終了します。\n"
               "\n"
               "終了コード: 0 届いた、1 画面が見つからない、2 引数が正しくない、\n"
               "3 受け取られなかった、4 30 秒待っても処理が終わらなかった、\n"
               "5 受け口がほかのユーザーのものなので送らなかった、\n"
               "6 ほかの命令文が開いた質問の答えを待っているので断られた")
        .arg(Captions::program());
}

void UsageText::print(const QString &text)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::System);
    out << text << '\n';
}
