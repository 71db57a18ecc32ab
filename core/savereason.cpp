// Why a file could not be written, in words the user reads: the usual causes named, the system's text for the rest.
#include "core/savereason.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The longest name most file systems take, in bytes of the name as stored.
constexpr int LongestName = 255;

} // namespace

QString SaveReason::describe(const QString &path, qint64 bytesNeeded, const QString &systemText)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.fileName().toUtf8().size() > LongestName)
        return QStringLiteral("ファイル名が長すぎます");
    if (!folder.exists())
        return QStringLiteral("保存先のフォルダがありません");
    if (!folder.isDir())
        return QStringLiteral("保存先がフォルダではありません");
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダがあります");
    // Before the permissions: on a read-only drive every file and folder
    // reads as unwritable, and changing their permissions would not help.
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("読み取り専用のドライブです");
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return QStringLiteral("書き込みが許可されていません");
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < bytesNeeded)
        return QStringLiteral("ディスクの空き容量が足りません");
    return systemText;
}
