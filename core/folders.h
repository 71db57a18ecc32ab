// The four folders the program works in, resolved once at start-up.
#pragma once

#include <QString>

class SystemFolders;

class Folders
{
public:
    Folders(const SystemFolders &system, const QString &programFolder);

    // The per-user folder shared with the companion programs; created if missing.
    QString resolveSharedFolder();
    QString readDesktopFolder();
    // The maps folder, moved by the path file when that names an existing place;
    // created if missing.
    QString resolveMapsFolder();

    QString programFolder() const { return m_programFolder; }
    QString sharedFolder() const { return m_sharedFolder; }
    QString desktopFolder() const { return m_desktopFolder; }
    QString mapsFolder() const { return m_mapsFolder; }

    // The first comma-separated field of the first line, quotes honoured;
    // empty when the file has none.
    static QString firstField(const QByteArray &content);

    static constexpr const char *PathFileName = "tkpath.txt";

private:
    const SystemFolders &m_system;
    QString m_programFolder;
    QString m_sharedFolder;
    QString m_desktopFolder;
    QString m_mapsFolder;
};
