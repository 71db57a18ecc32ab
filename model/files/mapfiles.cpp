// Opening, saving and deleting map files in the maps folder.
#include "model/files/mapfiles.h"

#include "core/prompter.h"
#include "core/savereason.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Why a file could not be removed, in the user's words where a usual cause fits.
QString removalReason(const QString &path, const QString &systemText)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isWritable())
        return QStringLiteral("%1 のフォルダで削除が許可されていません").arg(QFileInfo(path).fileName());
    if (systemText.isEmpty())
        return QStringLiteral("%1 を削除できませんでした").arg(QFileInfo(path).fileName());
    return QStringLiteral("%1 を削除できませんでした（%2）").arg(QFileInfo(path).fileName(), systemText);
}

} // namespace

MapFiles::MapFiles(Prompter &prompter, const QString &folder)
    : m_prompter(prompter)
    , m_folder(folder)
{
}

QString MapFiles::pathFor(const QString &name) const
{
    return m_folder + u'/' + name;
}

bool MapFiles::isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'*' || c == u'?' || c == QChar(0))
            return false;
    }
    return true;
}

MapFiles::Report MapFiles::openMap(const QString &name, EditUnit &unit)
{
    const QString path = pathFor(name);
    const QString title = QStringLiteral("開く");
    if (!QFileInfo(path).isFile()) {
        m_prompter.tell(QStringLiteral("ファイルがありません"), title, Prompter::Icon::Warning);
        return {Outcome::Missing, QString()};
    }
    // Read before the map is touched, so a bad file costs nothing; only the
    // part the largest map shows is decoded.
    const Expected<QImage> loaded = PictureFile::load(path, PictureFile::Use::Shown);
    if (!loaded) {
        m_prompter.tell(QStringLiteral("地図ファイルを読み込めませんでした。\n") + path,
                        title, Prompter::Icon::Warning);
        return {Outcome::Unreadable, loaded.reason()};
    }
    unit.open(*loaded);
    return {Outcome::Done, QString()};
}

MapFiles::Report MapFiles::saveMap(const QString &name, EditUnit &unit)
{
    const QString path = pathFor(name);
    const QString title = QStringLiteral("保存");
    auto failed = [&](const QString &reason) {
        m_prompter.tell(QStringLiteral("保存できませんでした。\n") + path + u'\n' + reason, title,
                        Prompter::Icon::Warning);
        return Report{Outcome::Failed, reason};
    };
    // No answer to the overwrite question could put a map in a folder's
    // place ("." and ".." included): the user hears why at once.
    const QFileInfo target(path);
    if (target.isDir())
        return failed(SaveReason::describe(path, 0, QString()));
    if (target.exists()
        && !m_prompter.confirm(name + QStringLiteral(" は既に存在します。上書き保存しますか？"), title))
        return {Outcome::Declined, QString()};

    unit.flattenToSize();
    const Status saved = PictureFile::saveBmp(unit.document().image(), path);
    if (!saved)
        return failed(saved.reason());
    return {Outcome::Done, QString()};
}

MapFiles::Report MapFiles::deleteMap(const QString &name)
{
    if (!isPlainName(name))
        return {Outcome::Refused, QString()};
    const QString path = pathFor(name);
    if (!QFileInfo(path).isFile())
        return {Outcome::Missing, QString()};
    if (!m_prompter.confirm(name + QStringLiteral(" を削除しますか？"), QStringLiteral("削除")))
        return {Outcome::Declined, QString()};

    // Each step that fails is passed over and the next one runs; the first
    // failure is the one reported.
    QString reason;
    QFile file(path);
    if (!file.remove())
        reason = removalReason(path, file.errorString());

    // Only a real folder inside the maps folder: a side folder that is a link
    // elsewhere must not cost the files it points at.
    const QString sideFolder = path + QStringLiteral(".files");
    const QFileInfo side(sideFolder);
    const QString expected = QFileInfo(m_folder).canonicalFilePath() + u'/' + side.fileName();
    if (side.isDir() && side.canonicalFilePath() == expected) {
        QDir dir(sideFolder);
        const QStringList files =
            dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : files) {
            if (!dir.remove(entry) && reason.isEmpty())
                reason = removalReason(dir.filePath(entry), QString());
        }
    }
    if (!reason.isEmpty()) {
        m_prompter.tell(QStringLiteral("削除できませんでした。\n") + path + u'\n' + reason,
                        QStringLiteral("削除"), Prompter::Icon::Warning);
        return {Outcome::Failed, reason};
    }
    return {Outcome::Done, QString()};
}
