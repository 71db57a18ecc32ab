// The companion programs beside this one: started with the map, their pictures pasted when handed back, ours handed back at close.
#pragma once

#include <QString>
#include <functional>

class CompanionProgram;
class EditUnit;
class Launcher;
class MapDocument;
class Prompter;

class CompanionLink
{
public:
    struct Setup
    {
        Prompter &prompter;
        Launcher &launcher;
        // Read only: what the link draws, it draws through the unit it is given.
        const MapDocument &document;
        QString programFolder;
        // Where the pictures travel between the programs of the series.
        QString sharedFolder;
        // The main window's caption, which titles every question.
        QString caption;
        // The install question names the edition of the series by it.
        int majorVersion = 0;
        // Runs when the user wants to install a missing companion.
        std::function<void()> openHomePage;
    };

    explicit CompanionLink(Setup setup);

    // The map is handed to the image companion, which prints it. Each of the
    // three runs inside the unit of its own action, opened by the caller.
    void printWithImageCompanion();
    // The companions that make a picture and hand it back for the paste.
    void makeDecoratedText();
    void makeIcon();

    // A companion signals that its picture is ready: pasted at the cursor
    // through the PasteHandedBack unit, which is discarded unless the user
    // keeps the picture.
    void pasteHandedBack(EditUnit &unit);

    // When a companion started this program, the map goes back to it as the
    // program closes. Each step that fails is passed over.
    void handBack(const QString &commandLine);

    // Started by the image companion to make a picture for it.
    static bool calledByImageCompanion(const QString &commandLine);
    // The caption the image companion's main window is found by.
    static QString imageCompanionCaption();

private:
    void launch(const CompanionProgram &program);
    QString sharedPath(const QString &fileName) const;

    Setup m_setup;
};
