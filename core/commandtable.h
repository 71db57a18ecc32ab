// Every toolbar and panel button in one table: its number, the surface it lies on, its tooltip, where it lies and its picture, read by the window and by the sheetmaker.
#pragma once

#include <QPoint>
#include <QStringView>
#include <array>

// Toolbar and panel buttons, numbered as the companions know them.
enum class Command {
    Settings = 0,
    Manual = 1,
    HomePage = 2,
    Copy = 3,
    Print = 4,
    CompanionPrint = 5,
    DecoratedTextCompanion = 6,
    Undo = 7,
    Preview = 8,
    Save = 9,
    Open = 10,
    New = 11,
    PaintExport = 12,
    IconCompanion = 13,
    CloseFilePanel = 20,
    CloseSettings = 21,
};

// Which surface shows the yellow hover highlight.
enum class HighlightHolder { Toolbar = 0, SettingsPanel = 1, FilePanel = 2 };

// What a button's picture shows; the sheetmaker has the drawing of each.
enum class ButtonPicture {
    Gear,
    Book,
    House,
    TwoPages,
    Printer,
    PrinterAndLandscape,
    Letter,
    TurnBack,
    Magnifier,
    Disk,
    Folder,
    NewPage,
    Brush,
    Squares,
    Cross,
};

class CommandTable
{
public:
    static constexpr int ButtonSize = 48;

    struct Row
    {
        Command command;
        // The surface the button lies on, which also shows its highlight.
        HighlightHolder holder;
        // Its top-left on the window; a panel's close button counts from
        // the panel's inner area.
        QPoint at;
        // Its 48 x 48 place in the toolbar picture strip, and what is drawn there.
        int slot;
        ButtonPicture picture;
        QStringView tooltip;
    };

    // Every button has a slot of its own, so the strip holds one per row.
    static constexpr int SlotCount = 16;

    // In the order the buttons are placed, later ones in front.
    static constexpr const std::array<Row, SlotCount> &rows() { return Rows; }

    // Nothing for a number no button has.
    static constexpr const Row *row(Command command)
    {
        for (const Row &r : Rows) {
            if (r.command == command)
                return &r;
        }
        return nullptr;
    }
    // Where a command's button lies; the toolbar for an unknown one.
    static constexpr HighlightHolder holderOf(Command command)
    {
        const Row *r = row(command);
        return r ? r->holder : HighlightHolder::Toolbar;
    }

    // Each command has one row, and the slots run 0 to SlotCount - 1, each once.
    static constexpr bool consistent()
    {
        std::array<int, SlotCount> rowsInSlot {};
        for (size_t i = 0; i < Rows.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (Rows[j].command == Rows[i].command)
                    return false;
            }
            if (Rows[i].slot < 0 || Rows[i].slot >= SlotCount)
                return false;
            ++rowsInSlot[size_t(Rows[i].slot)];
        }
        for (int count : rowsInSlot) {
            if (count != 1)
                return false;
        }
        return true;
    }

private:
    static constexpr std::array<Row, SlotCount> Rows = {{
        {Command::New, HighlightHolder::Toolbar, {0, 16}, 11, ButtonPicture::NewPage, u"新規"},
        {Command::Open, HighlightHolder::Toolbar, {48, 16}, 10, ButtonPicture::Folder, u"開く"},
        {Command::Save, HighlightHolder::Toolbar, {96, 16}, 9, ButtonPicture::Disk, u"保存"},
        {Command::Copy, HighlightHolder::Toolbar, {144, 16}, 3, ButtonPicture::TwoPages,
         u"コピー"},
        {Command::Undo, HighlightHolder::Toolbar, {192, 16}, 7, ButtonPicture::TurnBack,
         u"元に戻す"},
        {Command::Preview, HighlightHolder::Toolbar, {240, 16}, 8, ButtonPicture::Magnifier,
         u"プレビュー"},
        {Command::Print, HighlightHolder::Toolbar, {288, 16}, 4, ButtonPicture::Printer, u"印刷"},
        {Command::HomePage, HighlightHolder::Toolbar, {584, 16}, 2, ButtonPicture::House,
         u"Tovaki♪ホームページへアクセスします"},
        {Command::Manual, HighlightHolder::Toolbar, {632, 16}, 1, ButtonPicture::Book, u"説明書"},
        {Command::Settings, HighlightHolder::Toolbar, {680, 16}, 0, ButtonPicture::Gear, u"設定"},
        {Command::DecoratedTextCompanion, HighlightHolder::Toolbar, {8, 460}, 6,
         ButtonPicture::Letter, u"装飾文字を作成して貼り付ける"},
        {Command::IconCompanion, HighlightHolder::Toolbar, {64, 460}, 13, ButtonPicture::Squares,
         u"アイコン画像を作成して貼り付ける"},
        {Command::CompanionPrint, HighlightHolder::Toolbar, {120, 460}, 5,
         ButtonPicture::PrinterAndLandscape, u"作成した地図画像を♪ケルノを使って印刷する"},
        {Command::PaintExport, HighlightHolder::Toolbar, {176, 460}, 12, ButtonPicture::Brush,
         u"作成した地図画像をbmpファイルで保存してペイントで編集する"},
        {Command::CloseFilePanel, HighlightHolder::FilePanel, {256, 0}, 14, ButtonPicture::Cross,
         u"閉じる"},
        {Command::CloseSettings, HighlightHolder::SettingsPanel, {232, 0}, 15,
         ButtonPicture::Cross, u"閉じる"},
    }};
};

static_assert(CommandTable::consistent(), "a command twice, or toolbar slots not one each");
