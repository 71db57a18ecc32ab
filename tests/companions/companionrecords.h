// What the stand-in companion programs write down about their runs, and the tests' reading of it.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class CompanionRecords
{
public:
    // Where the stand-ins write their records and find the shared folder:
    // both handed down through the environment.
    static constexpr const char *FolderVariable = "SOMORA_COMPANION_RECORDS";
    static constexpr const char *SharedVariable = "SOMORA_COMPANION_SHARED";

    // The captions the programs find each other by.
    static QString mapMakerCaption() { return QStringLiteral("♪ソモラ[Tovaki♪ラピコ]"); }
    static QString imageCompanionCaption() { return QStringLiteral("♪ケルノ[Tovaki♪ラピコ]"); }

    explicit CompanionRecords(const QString &folder);
    // The folder the environment names.
    static CompanionRecords fromEnvironment();
    static QString sharedFolder();

    QString path(const QString &name) const;
    // Whole or not at all, so a reader never sees half a record.
    bool write(const QString &name, const QByteArray &content) const;
    bool has(const QString &name) const;
    // Nothing when the record is not there.
    std::optional<QByteArray> read(const QString &name) const;

    // How a stand-in was started: its arguments and its current folder.
    static QByteArray startRecord(const QStringList &arguments, const QString &currentFolder);

private:
    QString m_folder;
};
