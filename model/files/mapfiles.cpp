// Opening, saving and deleting map files in the maps folder.
#include "model/files/mapfiles.h"

#include "core/prompter.h"
#include "core/savereason.h"
#include "model/map/bmpfile.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

namespace {

// The start of the hidden name a map is written under before it takes its place.
const QString UnfinishedPrefix = QStringLiteral(".somora-saving-");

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
    // Only where nothing at all is there: a folder, a FIFO or a device named
    // like a map is there, and the reader says what is wrong with it.
    if (!QFileInfo::exists(path)) {
        m_prompter.tell(QStringLiteral("ファイルがありません"), title, Prompter::Icon::Warning);
        return {Outcome::Missing, QString()};
    }
    // Read before the map is touched, so a bad file costs nothing; only the
    // part the largest map shows is decoded.
    const Expected<QImage> loaded = PictureFile::load(path, PictureFile::Use::Shown);
    if (!loaded) {
        m_prompter.tell(QStringLiteral("地図ファイルを読み込めませんでした。\n") + path + u'\n'
                            + loaded.reason(),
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
    const QImage &image = unit.document().image();
    const qint64 bytes = BmpFile::fileSize(image.size());
    // A map the user may not write stays as it is, though the folder would
    // let a new file take its place.
    if (target.exists() && !target.isWritable())
        return failed(SaveReason::describe(path, bytes, QString()));
    // A link keeps pointing where it did, at the new map, wherever that lies.
    if (target.isSymLink()) {
        const Status saved = PictureFile::saveBmp(image, path);
        return saved ? Report{Outcome::Done, QString()} : failed(saved.reason());
    }
    // Written whole under a hidden name of its own, then put in the map's
    // place in one step: a save cut short leaves the old map and, at worst,
    // that hidden file, which the panel never lists and the next start removes.
    const QString unfinished = unfinishedPath(name);
    const Status saved = PictureFile::saveBmp(image, unfinished);
    if (!saved)
        return failed(SaveReason::describe(path, bytes, saved.reason()));
    if (target.exists())
        QFile::setPermissions(unfinished, target.permissions());
    std::error_code error;
    std::filesystem::rename(QFileInfo(unfinished).filesystemFilePath(),
                            QFileInfo(path).filesystemFilePath(), error);
    if (error) {
        QFile::remove(unfinished);
        return failed(
            SaveReason::describe(path, bytes, QString::fromLocal8Bit(error.message().c_str())));
    }
    return {Outcome::Done, QString()};
}

QString MapFiles::unfinishedPath(const QString &name) const
{
    // Of one length whatever the name, so that no name is too long for it.
    const QByteArray digest =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return m_folder + u'/' + UnfinishedPrefix + QString::fromLatin1(digest);
}

void MapFiles::removeUnfinished(const QString &folder)
{
    // The toolkit's own temporary file behind a hidden name may be left too,
    // with six letters or digits after it.
    static const QRegularExpression unfinished(QStringLiteral("^%1[0-9a-f]{16}(\\.[A-Za-z0-9]{6})?$")
                                                   .arg(QRegularExpression::escape(UnfinishedPrefix)));
    QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (unfinished.match(entry).hasMatch())
            dir.remove(entry);
    }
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
