// The arguments the program was started with, kept apart from what the toolkit is given.
#pragma once

#include <QStringList>
#include <optional>

class ProgramArguments
{
public:
    // Read before the application object exists: the toolkit takes out of
    // its arguments the options it knows (and acts on them), which would
    // change the command line a companion started us with.
    ProgramArguments(int argc, char *argv[]);

    // Before --help or --version is answered: a windowed program on Windows
    // has no console, so it writes to the one it was started from, unless its
    // output already goes to a file or a pipe. Nothing to do elsewhere.
    static void attachConsole();

    // Exactly as the user or the companion gave them, the program's name left out.
    const QStringList &user() const { return m_user; }

    // "--open FILE", exactly these two, as the desktop's file manager starts
    // the program on a map: the file to open, and no caller's command line.
    // Anything else is a caller's command line, whatever it holds.
    static std::optional<QString> fileToOpen(const QStringList &arguments);

    // For the application object, which keeps both for its whole life: the
    // program's name alone, so that no argument of the user's reaches it.
    int &toolkitCount() { return m_toolkitCount; }
    char **toolkitValues() { return m_toolkitValues; }

private:
    static QStringList read(int argc, char *argv[]);

    QStringList m_user;
    int m_toolkitCount = 1;
    char *m_toolkitValues[2] = {nullptr, nullptr};
};
