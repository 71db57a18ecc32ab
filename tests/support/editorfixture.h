// A map editor on throwaway folders with stand-ins for the windows around it, for the tests that need no main window.
#pragma once

#include "editor/mapeditor.h"
#include "model/map/filltilesource.h"
#include "model/print/printrequests.h"
#include "scriptedprompter.h"
#include "testfolders.h"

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
    explicit EditorFixture(const QString &programFolder = QStringLiteral(SOMORA_PROGRAM_FOLDER),
                           const QString &commandLine = QString())
        : editor({prompter, folders.launcher, folders, fillTiles, printing}, programFolder,
                 commandLine)
    {
    }

    MapDocument &document() { return editor.document(); }

    TestFolders folders;
    ScriptedPrompter prompter;
    FakePrinting printing;
    NoFillTile fillTiles;
    MapEditor editor;
};
