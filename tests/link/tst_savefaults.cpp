// Saves that meet a full or read-only disk, a read-only file or folder, or a folder gone from under them: the old file stays byte for byte, nothing is left beside it, and the user hears where and why.
#include "model/map/bmpfile.h"
#include "model/map/picturefile.h"
#include "reachablecopy.h"
#include "saveattempt.h"
#include "testimages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/mount.h>
#include <unistd.h>

using Way = SaveAttempt::Way;
Q_DECLARE_METATYPE(SaveAttempt::Way)

namespace {

// A space in it, as in many a name the user types.
const QString MapName = QStringLiteral("route map");
// The old map fits the small disk, the new one does not.
const QSize OldCells(3, 3);
const QSize NewCells(12, 10);
const QString SmallDiskSize = QStringLiteral("64k");

const QString DiskFull = QStringLiteral("ディスクの空き容量が足りません");
const QString NotAllowed = QStringLiteral("書き込みが許可されていません");
const QString ReadOnlyDrive = QStringLiteral("読み取り専用のドライブです");
const QString NoFolder = QStringLiteral("保存先のフォルダがありません");
const QString NotAFolder = QStringLiteral("保存先がフォルダではありません");

const QList<Way> AllWays = {Way::MapPanel, Way::PaintExport, Way::PrintHandOver,
                            Way::CloseHandOver};

// The hand-over runs as the program closes, when nobody could answer.
bool silentOnFailure(Way way)
{
    return way == Way::CloseHandOver;
}

QStringList targetsOf(Way way)
{
    return SaveAttempt::targets(way, MapName);
}

// What a folder, and the files a save would replace in it, hold.
struct Contents
{
    enum class Kind { Missing, File, Folder };
    Kind kind = Kind::Missing;
    QByteArray fileBytes;
    // Hidden entries included, where a leftover temporary file would show.
    QStringList listing;
    QMap<QString, QByteArray> files;

    bool operator==(const Contents &) const = default;

    static Contents of(const QString &folder, const QStringList &targets)
    {
        Contents c;
        const QFileInfo info(folder);
        if (info.isDir()) {
            c.kind = Kind::Folder;
            c.listing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
            for (const QString &target : targets) {
                if (QFileInfo::exists(folder + u'/' + target))
                    c.files.insert(target, TestImages::readFile(folder + u'/' + target));
            }
        } else if (info.exists()) {
            c.kind = Kind::File;
            c.fileBytes = TestImages::readFile(folder);
        }
        return c;
    }

    QString describe() const
    {
        QStringList sizes;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            sizes.append(QStringLiteral("%1 (%2 bytes)").arg(it.key()).arg(it.value().size()));
        return QStringLiteral("kind %1, %2 bytes, listing [%3], files [%4]")
            .arg(int(kind))
            .arg(fileBytes.size())
            .arg(listing.join(QStringLiteral(", ")), sizes.join(QStringLiteral(", ")));
    }
};

// A tmpfs that small mounted at the path, unmounted whatever the test comes to.
struct SmallDisk
{
    QString path;
    QString error;
    bool mounted = false;

    SmallDisk(const QString &at, const QString &size)
        : path(at)
    {
        const QByteArray options = "size=" + size.toLatin1() + ",mode=0755";
        mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs",
                          MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData())
                  == 0;
        if (!mounted)
            error = QString::fromLocal8Bit(std::strerror(errno));
    }
    bool makeReadOnly()
    {
        const bool remounted = ::mount(nullptr, QFile::encodeName(path).constData(), nullptr,
                                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC,
                                       nullptr)
                               == 0;
        if (!remounted)
            error = QString::fromLocal8Bit(std::strerror(errno));
        return remounted;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
};

struct Account
{
    uid_t uid = 0;
    gid_t gid = 0;
};

std::optional<Account> nobody()
{
    const passwd *entry = ::getpwnam("nobody");
    if (!entry)
        return std::nullopt;
    return Account{entry->pw_uid, entry->pw_gid};
}

std::unique_ptr<QProcess> startAsNobody(const QString &saver, const QStringList &saverArguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Ours is closed to other users.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral("runuser"),
                   QStringList{"-u", "nobody", "--", saver} + saverArguments);
    return process;
}

bool chownTo(const QString &path, Account account)
{
    return ::chown(QFile::encodeName(path).constData(), account.uid, account.gid) == 0;
}

// The save failed as it should: nothing lost, nothing left behind, no word
// of success, and, unless the way is silent, one warning that names the
// file and says why.
void checkRefused(Way way, const QString &folder, const Contents &before,
                  const SaveAttempt::Outcome &outcome, const QString &reason)
{
    const Contents after = Contents::of(folder, targetsOf(way));
    QVERIFY2(after == before,
             qPrintable(QStringLiteral("before: ") + before.describe() + QStringLiteral("\nafter: ")
                        + after.describe()));
    QVERIFY2(outcome.launched.isEmpty(), qPrintable(outcome.launched.join(u' ')));

    QList<Prompter::Message> reports;
    for (const Prompter::Message &m : outcome.messages) {
        if (m.buttons == Prompter::Buttons::Ok) {
            reports.append(m);
            continue;
        }
        // The one question a failed save may have put: the overwrite, asked
        // before anything was written.
        QVERIFY2(way == Way::MapPanel
                     && m.text == MapName + QStringLiteral(" は既に存在します。上書き保存しますか？"),
                 qPrintable(m.text));
    }
    if (silentOnFailure(way)) {
        QVERIFY2(reports.isEmpty(), qPrintable(reports.value(0).text));
        return;
    }
    QCOMPARE(reports.size(), 1);
    const Prompter::Message &report = reports.first();
    QCOMPARE(report.icon, Prompter::Icon::Warning);
    const QString path = QDir::toNativeSeparators(folder + u'/' + targetsOf(way).first());
    QVERIFY2(report.text.endsWith(u'\n' + path + u'\n' + reason), qPrintable(report.text));
}

// The new map replaced the old one whole and nothing else was left.
void checkReplaced(Way way, const QString &folder, const SaveAttempt::Outcome &outcome)
{
    for (const QString &target : targetsOf(way)) {
        const Expected<QImage> saved = PictureFile::load(folder + u'/' + target);
        QVERIFY2(saved, qPrintable(target + QStringLiteral(": ") + saved.reason()));
        QCOMPARE(saved->convertToFormat(QImage::Format_RGB32), SaveAttempt::map(NewCells));
    }
    QStringList expected = targetsOf(way);
    expected.sort();
    QCOMPARE(Contents::of(folder, {}).listing, expected);
    for (const Prompter::Message &m : outcome.messages) {
        QVERIFY2(m.buttons != Prompter::Buttons::Ok || m.icon != Prompter::Icon::Warning,
                 qPrintable(m.text));
    }
}

// Writes the old map the faulty save must keep.
bool saveOldMap(Way way, const QString &folder)
{
    SaveAttempt::run(way, folder, MapName, OldCells);
    for (const QString &target : targetsOf(way)) {
        if (!QFileInfo(folder + u'/' + target).isFile())
            return false;
    }
    return true;
}

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

    // Why the saves as nobody cannot run here, empty when they can.
    QString m_noNobody;
    // The saver where nobody can start it, wherever the build tree lies.
    const ReachableCopy m_saver{QStringLiteral(SOMORA_FAULT_SAVER)};

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0) {
            m_noNobody = QStringLiteral("saving as nobody needs runuser, which root alone may use");
            return;
        }
        const std::unique_ptr<QProcess> probe = startAsNobody(m_saver.path(), {QStringLiteral("probe")});
        if (!probe->waitForFinished(30000) || probe->exitCode() != 0
            || probe->readAllStandardOutput() != "ok\n")
            m_noNobody = QStringLiteral("nobody cannot run %1 through runuser (a folder on its way "
                                        "closed to other users?): %2")
                             .arg(m_saver.path(),
                                  QString::fromLocal8Bit(probe->readAllStandardError()));
    }

    void smallDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("madeReadOnly");
        QTest::addColumn<QString>("reason");
        for (Way way : AllWays) {
            QTest::newRow(qPrintable(QStringLiteral("full, ") + SaveAttempt::name(way)))
                << way << false << DiskFull;
            QTest::newRow(qPrintable(QStringLiteral("read-only, ") + SaveAttempt::name(way)))
                << way << true << ReadOnlyDrive;
        }
    }
    void smallDiskKeepsTheOldFile()
    {
        QFETCH(Way, way);
        QFETCH(bool, madeReadOnly);
        QFETCH(QString, reason);
        if (::geteuid() != 0)
            QSKIP("mounting the small disk needs root");
        QTemporaryDir base;
        const QString diskPath = base.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(diskPath));
        SmallDisk disk(diskPath, SmallDiskSize);
        if (!disk.mounted)
            QSKIP(qPrintable(QStringLiteral("could not mount a %1 tmpfs at %2: %3")
                                 .arg(SmallDiskSize, diskPath, disk.error)));
        const QString folder = diskPath + QStringLiteral("/maps");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(saveOldMap(way, folder));
        // The new map would not fit even in the old one's place.
        QVERIFY(QStorageInfo(folder).bytesTotal() < BmpFile::fileSize(NewCells * 32));
        if (madeReadOnly)
            QVERIFY2(disk.makeReadOnly(), qPrintable(disk.error));
        const Contents before = Contents::of(folder, targetsOf(way));

        const SaveAttempt::Outcome outcome = SaveAttempt::run(way, folder, MapName, NewCells);

        checkRefused(way, folder, before, outcome, reason);
    }

    void readOnlyKeepsTheOldFile_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("lock");
        // "writable" shows the saver can save there when nothing stops it, so
        // that what stops the others is the permissions.
        for (const QString &lock : QStringList{"read-only file", "read-only folder", "writable"}) {
            for (Way way : AllWays)
                QTest::newRow(qPrintable(lock + u' ' + SaveAttempt::name(way))) << way << lock;
        }
    }
    void readOnlyKeepsTheOldFile()
    {
        QFETCH(Way, way);
        QFETCH(QString, lock);
        if (!m_noNobody.isEmpty())
            QSKIP(qPrintable(m_noNobody));
        const std::optional<Account> user = nobody();
        QVERIFY(user);
        QTemporaryDir base;
        QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner
                                                       | QFile::ExeOwner | QFile::ReadOther
                                                       | QFile::ExeOther));
        const QString folder = base.filePath(QStringLiteral("maps"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(saveOldMap(way, folder));

        // The saver's own files in its own folder, except what the row locks:
        // in a read-only folder the files themselves stay writable, so the
        // folder alone stops the save.
        const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions writable = readable | QFile::WriteOwner;
        const QFile::Permissions enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        for (const QString &target : targetsOf(way)) {
            const QString path = folder + u'/' + target;
            QVERIFY(chownTo(path, *user));
            QVERIFY(QFile::setPermissions(path, lock == "read-only file" ? readable : writable));
        }
        if (lock == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, readable | enterable));
        else
            QVERIFY(chownTo(folder, *user));
        const Contents before = Contents::of(folder, targetsOf(way));

        const std::unique_ptr<QProcess> saver =
            startAsNobody(m_saver.path(), {SaveAttempt::name(way), folder, MapName,
                           QString::number(NewCells.width()), QString::number(NewCells.height())});
        QVERIFY(saver->waitForFinished(60000));
        const QByteArray errors = saver->readAllStandardError();
        QVERIFY2(saver->exitCode() == 0, errors.constData());
        const std::optional<SaveAttempt::Outcome> outcome =
            SaveAttempt::Outcome::fromJson(saver->readAllStandardOutput());
        QVERIFY(outcome);

        if (lock == "writable")
            checkReplaced(way, folder, *outcome);
        else
            checkRefused(way, folder, before, *outcome, NotAllowed);
    }

    // The file panel meeting a maps folder that is gone or is a file, and an
    // export to a desktop that is gone, are the map files' and the export's
    // own suites' cases; the folder is only ever read at the save.
    void folderGoneBeforeTheSave_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("becameAFile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("paint-export, desktop became a file") << Way::PaintExport << true << NotAFolder;
        for (Way way : {Way::PrintHandOver, Way::CloseHandOver}) {
            const QString name = SaveAttempt::name(way);
            QTest::newRow(qPrintable(name + QStringLiteral(", shared folder removed")))
                << way << false << NoFolder;
            QTest::newRow(qPrintable(name + QStringLiteral(", shared folder became a file")))
                << way << true << NotAFolder;
        }
    }
    void folderGoneBeforeTheSave()
    {
        QFETCH(Way, way);
        QFETCH(bool, becameAFile);
        QFETCH(QString, reason);
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(saveOldMap(way, folder));
        Contents before;

        const SaveAttempt::Outcome outcome =
            SaveAttempt::run(way, folder, MapName, NewCells, [&] {
                QDir(folder).removeRecursively();
                if (becameAFile)
                    TestImages::writeFile(folder, "a file where the folder was");
                before = Contents::of(folder, targetsOf(way));
            });

        QCOMPARE(before.kind, becameAFile ? Contents::Kind::File : Contents::Kind::Missing);
        checkRefused(way, folder, before, outcome, reason);
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
