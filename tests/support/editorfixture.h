// A map editor on throwaway folders with stand-ins for the windows around it, for the tests that need no main window.
#pragma once

#include "app/editorviews.h"
#include "app/mapeditor.h"
#include "map/filltilesource.h"
#include "print/printrequests.h"
#include "scriptedprompter.h"
#include "testfolders.h"

// The side panels as flags; closing one is remembered.
struct FakeViews final : EditorViews
{
    bool settings = false;
    bool files = false;
    QList<Command> fileModes;
    QList<Command> closed;
    bool sidePanelShown() const override { return settings || files; }
    void showSettings() override { settings = true; }
    void showFilePanel(Command mode) override
    {
        files = true;
        fileModes.append(mode);
    }
    void closePanel(Command closeButton) override
    {
        (closeButton == Command::CloseSettings ? settings : files) = false;
        closed.append(closeButton);
    }
};

// Remembers every print and preview asked for.
struct FakePrinting final : PrintRequests
{
    struct Job
    {
        QImage map;
        QSize outer;
        PrintSettings offsets;
    };
    QList<Job> printed;
    QList<Job> previewed;
    void print(const QImage &map, QSize outer, const PrintSettings &offsets) override
    {
        printed.append({map, outer, offsets});
    }
    void preview(const QImage &map, QSize outer) override { previewed.append({map, outer, {}}); }
};

// The fill-tile dialog, always cancelled.
struct NoFillTile final : FillTileSource
{
    std::optional<QImage> chooseFillTile() override { return std::nullopt; }
};

struct EditorFixture
{
    // The build folder is the program folder by default, so the real sheets are found.
    explicit EditorFixture(const QString &programFolder = QStringLiteral(SOMORA_PROGRAM_FOLDER))
        : editor({prompter, folders.launcher, folders, fillTiles, printing, views}, programFolder,
                 QString())
    {
    }

    MapDocument &document() { return editor.document(); }

    TestFolders folders;
    ScriptedPrompter prompter;
    FakeViews views;
    FakePrinting printing;
    NoFillTile fillTiles;
    MapEditor editor;
};
