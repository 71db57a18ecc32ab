// What the fuzz targets share: the toolkit started as the tests start it, and a private folder for inputs read as files.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

class FuzzEnvironment
{
public:
    // From LLVMFuzzerInitialize: an offscreen application, which the picture
    // decoders' plugins and the font lookups of the text tools need, and the
    // decoder limit the program sets at start-up.
    static void start(int *argc, char ***argv);

    // A folder of this process's own, under TMPDIR.
    static QString folder();

    // The input as the whole content of a file of that name in folder(); its
    // path. A failed write stops the run: every later input would test nothing.
    static QString write(const uint8_t *data, size_t size, const QString &name);

    // The input read as text both ways a text reaches the program: UTF-8
    // bytes, and UTF-16 code units, which may hold unpaired surrogates.
    static QString utf8(const uint8_t *data, size_t size);
    static QString utf16(const uint8_t *data, size_t size);

    // A broken promise of the code under test: reported and stopped, so that
    // libFuzzer keeps the input.
    [[noreturn]] static void fail(const char *what);
};
