// The folders the operating system keeps for the user, behind one small interface.
#pragma once

#include <QString>
#include <memory>

class SystemFolders
{
public:
    virtual ~SystemFolders() = default;
    // Per-user application data; empty when the system gives none.
    virtual QString appDataFolder() const = 0;
    virtual QString desktopFolder() const = 0;
    // Where the path file lies and the maps folder goes by default, with its
    // trailing separator, for a program in the given folder.
    virtual QString driveRoot(const QString &programFolder) const = 0;

    static std::unique_ptr<SystemFolders> create();
};
