// The toolbar and panel buttons: which surface each lies on and what its tooltip says.
#include "app/commandtable.h"

const QList<CommandTable::Row> &CommandTable::rows()
{
    using H = HighlightHolder;
    static const QString close = QStringLiteral("閉じる");
    static const QList<Row> table = {
        {Command::New, H::Toolbar, QStringLiteral("新規")},
        {Command::Open, H::Toolbar, QStringLiteral("開く")},
        {Command::Save, H::Toolbar, QStringLiteral("保存")},
        {Command::Copy, H::Toolbar, QStringLiteral("コピー")},
        {Command::Undo, H::Toolbar, QStringLiteral("元に戻す")},
        {Command::Preview, H::Toolbar, QStringLiteral("プレビュー")},
        {Command::Print, H::Toolbar, QStringLiteral("印刷")},
        {Command::HomePage, H::Toolbar, QStringLiteral("Tovaki♪ホームページへアクセスします")},
        {Command::Manual, H::Toolbar, QStringLiteral("説明書")},
        {Command::Settings, H::Toolbar, QStringLiteral("設定")},
        {Command::DecoratedTextCompanion, H::Toolbar,
         QStringLiteral("装飾文字を作成して貼り付ける")},
        {Command::IconCompanion, H::Toolbar, QStringLiteral("アイコン画像を作成して貼り付ける")},
        {Command::CompanionPrint, H::Toolbar,
         QStringLiteral("作成した地図画像を♪ケルノを使って印刷する")},
        {Command::PaintExport, H::Toolbar,
         QStringLiteral("作成した地図画像をbmpファイルで保存してペイントで編集する")},
        {Command::CloseFilePanel, H::FilePanel, close},
        {Command::CloseSettings, H::SettingsPanel, close},
    };
    return table;
}

std::optional<CommandTable::Row> CommandTable::row(Command command)
{
    for (const Row &r : rows()) {
        if (r.command == command)
            return r;
    }
    return std::nullopt;
}

HighlightHolder CommandTable::holderOf(Command command)
{
    const std::optional<Row> r = row(command);
    return r ? r->holder : HighlightHolder::Toolbar;
}
