// Everything between the application object and the shown main window.
#pragma once

#include "core/launcher.h"
#include "core/systemfolders.h"
#include "editor/mapeditor.h"
#include "ui/dialogprompter.h"
#include "ui/fixedwindowguard.h"
#include "ui/mainwindow.h"
#include "ui/print/systemprinters.h"

#include <QStringList>
#include <QTranslator>
#include <memory>

class Startup
{
public:
    // Style and fonts for the whole application, then the main window and
    // the editor with the services of this system. The arguments are the
    // user's, without the program's name; joined by single spaces they are
    // the command line, except "--open FILE", which opens the map once the
    // window is up and leaves the command line empty.
    explicit Startup(const QStringList &arguments);

    MainWindow &window() { return *m_window; }

    // The toolkit's own texts in Japanese, for the standard dialogs' buttons
    // and titles; false when they are not installed, and the dialogs speak
    // English. The translator must outlive every dialog.
    static bool installToolkitTexts(QTranslator &translator);

private:
    QTranslator m_toolkitTexts;
    FixedWindowGuard m_fixedWindows;
    DialogPrompter m_prompter;
    std::unique_ptr<Launcher> m_launcher;
    std::unique_ptr<SystemFolders> m_systemFolders;
    SystemPrinters m_printers;
    // The window goes first: its widgets show the editor's map.
    std::unique_ptr<MapEditor> m_editor;
    std::unique_ptr<MainWindow> m_window;
};
