// A copy of a program in a folder every user can enter, for a test that runs it as another user wherever the build tree lies.
#include "reachablecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ReachableCopy::ReachableCopy(const QString &program)
    : m_folder(QDir::tempPath() + QStringLiteral("/somora-reachable.XXXXXX"))
{
    const QFile::Permissions everyoneRuns = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                            | QFile::ExeOther;
    const QString copy = m_folder.filePath(QFileInfo(program).fileName());
    if (m_folder.isValid() && QFile::setPermissions(m_folder.path(), everyoneRuns)
        && QFile::copy(program, copy) && QFile::setPermissions(copy, everyoneRuns))
        m_path = copy;
}
