// The four folders the program works in, resolved once at start-up.
#include "core/folders.h"

#include "core/regularfile.h"
#include "core/systemfolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One level only: the parent is expected to exist. A folder that cannot be
// made is left alone here; the save that needs it reports the failure.
void createFolderIfMissing(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    QDir().mkdir(path);
}

} // namespace

Folders::Folders(const SystemFolders &system, const QString &programFolder)
    : m_system(system)
    , m_programFolder(programFolder)
{
}

QString Folders::resolveSharedFolder()
{
    const QString appData = m_system.appDataFolder();
    const int last = m_programFolder.lastIndexOf(u'/');
    const QString tail = last >= 0 ? m_programFolder.mid(last) : QStringLiteral("/");
    m_sharedFolder = appData + tail;
    // A new account may not have its data folder yet; the system's own
    // folder is ours to create along with our subfolder.
    if (!appData.isEmpty() && !QFileInfo::exists(m_sharedFolder))
        QDir().mkpath(m_sharedFolder);
    return m_sharedFolder;
}

QString Folders::readDesktopFolder()
{
    m_desktopFolder = m_system.desktopFolder();
    return m_desktopFolder;
}

QString Folders::resolveMapsFolder()
{
    const QString root = m_system.driveRoot(m_programFolder);
    QString base = root;
    RegularFile pathFile(root + QLatin1String(PathFileName));
    if (const Expected<QByteArray> content = pathFile.read(64 * 1024)) {
        const QString field = firstField(*content);
        if (!field.isEmpty() && QFileInfo::exists(field))
            base = field;
    }
    m_mapsFolder = base + QStringLiteral("地図_Data");
    createFolderIfMissing(m_mapsFolder);
    return m_mapsFolder;
}

QString Folders::firstField(const QByteArray &content)
{
    QByteArray line = content;
    const int end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);
    int i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    QByteArray field;
    if (i < line.size() && line[i] == '"') {
        const int close = line.indexOf('"', i + 1);
        field = line.mid(i + 1, close < 0 ? -1 : close - i - 1);
    } else {
        const int comma = line.indexOf(',', i);
        field = line.mid(i, comma < 0 ? -1 : comma - i);
        while (field.endsWith(' ') || field.endsWith('\t'))
            field.chop(1);
    }
    // A NUL can never be part of a path; a binary file yields no usable field.
    if (field.contains('\0'))
        return QString();
    return QString::fromLocal8Bit(field);
}
