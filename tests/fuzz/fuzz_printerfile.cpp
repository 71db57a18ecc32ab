// Fuzz target: the printer file's content, read for the printer last chosen, and the file written back from what was read.
#include "fuzzenvironment.h"
#include "model/print/printerfile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PrinterFile file(FuzzEnvironment::write(data, size, QStringLiteral("tkprtsomora")));
    const std::optional<QString> name = file.read();
    if (!name) {
        if (size > 0)
            FuzzEnvironment::fail("a printer file with content read as none");
        return 0;
    }
    if (name->contains(u'\n'))
        FuzzEnvironment::fail("a printer name runs past the first line");

    // Whatever name the print dialog may write must read back as itself.
    const bool writable = !name->isEmpty() && !name->contains(u'\r') && !name->contains(u',')
                          && !name->startsWith(u' ') && !name->startsWith(u'\t')
                          && !name->startsWith(u'"') && name->toUtf8().size() < 4000;
    if (writable) {
        if (!file.write(*name))
            FuzzEnvironment::fail("the printer file could not be written");
        if (file.read() != name)
            FuzzEnvironment::fail("a printer name written does not read back as itself");
    }

    // The field rule on any line, not only on what a first line can hold.
    const QString line = FuzzEnvironment::utf8(data, size);
    const QString field = PrinterFile::firstField(line);
    if (field.size() > line.size())
        FuzzEnvironment::fail("a field longer than its line");
    return 0;
}
