// Fuzz target: the path file's content, read for the folder that moves the maps folder.
#include "core/folders.h"
#include "fuzzenvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As the file is read: at most its first 64 KiB.
    const QByteArray content =
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).left(64 * 1024);
    const QString field = Folders::firstField(content);
    if (field.contains(QChar(0)) || field.contains(u'\n'))
        FuzzEnvironment::fail("a field that no folder can be named by");

    QByteArray line = content.left(content.indexOf('\n') < 0 ? content.size() : content.indexOf('\n'));
    qsizetype start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    const bool quoted = start < line.size() && line[start] == '"';
    if (!quoted && (field.contains(u',') || field.endsWith(u' ') || field.endsWith(u'\t')
                    || field.startsWith(u' ') || field.startsWith(u'\t')))
        FuzzEnvironment::fail("an unquoted field kept its comma or its blanks");
    if (quoted && field.contains(u'"'))
        FuzzEnvironment::fail("a quoted field runs past its closing quote");
    return 0;
}
