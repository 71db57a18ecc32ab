// Starts the program: fonts, the main window and the event loop.
#include "app/dialogprompter.h"
#include "app/launcher.h"
#include "app/mainwindow.h"
#include "app/systemfolders.h"
#include "app/uistyle.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UiStyle::installFontSubstitutions();
    QApplication::setFont(UiStyle::font(UiStyle::Gothic, 9));

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const QString programFolder =
        QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();

    DialogPrompter prompter;
    const auto launcher = Launcher::create();
    const auto systemFolders = SystemFolders::create();
    MainWindow window({prompter, *launcher, *systemFolders, WindowHook::create()}, programFolder,
                      arguments.join(u' '));
    prompter.setParentWidget(&window);
    window.show();
    return app.exec();
}
