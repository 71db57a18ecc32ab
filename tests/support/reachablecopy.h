// A copy of a program in a folder every user can enter, for a test that runs it as another user wherever the build tree lies.
#pragma once

#include <QString>
#include <QTemporaryDir>

class ReachableCopy
{
public:
    // The build tree may lie in a folder only its owner can enter (a home,
    // a private temporary folder), where another user cannot start what it
    // holds: the copy lies in the shared temporary folder instead.
    explicit ReachableCopy(const QString &program);

    // Empty when the copy could not be made.
    QString path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};
