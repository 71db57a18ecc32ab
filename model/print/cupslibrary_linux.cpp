// libcups, loaded at the first print rather than with the program.
#include "model/print/cupslibrary.h"

#include <QLibrary>

#include <memory>

namespace {

template<typename Function>
bool resolve(QLibrary &library, const char *name, Function &slot)
{
    slot = reinterpret_cast<Function>(library.resolve(name));
    return slot != nullptr;
}

std::unique_ptr<const CupsLibrary> load()
{
    // Never unloaded: the toolkit's own print support may hold it as well.
    QLibrary library(QStringLiteral("cups"), 2);
    auto c = std::make_unique<CupsLibrary>();
    const bool complete = resolve(library, "cupsAddOption", c->addOption)
                          && resolve(library, "cupsCancelJob2", c->cancelJob)
                          && resolve(library, "cupsDoRequest", c->doRequest)
                          && resolve(library, "cupsEncodeOptions2", c->encodeOptions)
                          && resolve(library, "cupsEncryption", c->encryption)
                          && resolve(library, "cupsFinishDocument", c->finishDocument)
                          && resolve(library, "cupsFreeDests", c->freeDests)
                          && resolve(library, "cupsFreeOptions", c->freeOptions)
                          && resolve(library, "cupsGetFd", c->getFd)
                          && resolve(library, "cupsGetNamedDest", c->getNamedDest)
                          && resolve(library, "cupsGetOption", c->getOption)
                          && resolve(library, "cupsLastError", c->lastError)
                          && resolve(library, "cupsLastErrorString", c->lastErrorString)
                          && resolve(library, "cupsServer", c->server)
                          && resolve(library, "cupsStartDocument", c->startDocument)
                          && resolve(library, "cupsUser", c->user)
                          && resolve(library, "cupsWriteRequestData", c->writeRequestData)
                          && resolve(library, "httpAssembleURIf", c->assembleUri)
                          && resolve(library, "httpClose", c->close)
                          && resolve(library, "httpConnect2", c->connect)
                          && resolve(library, "httpSeparateURI", c->separateUri)
                          && resolve(library, "ippAddString", c->addString)
                          && resolve(library, "ippAddStrings", c->addStrings)
                          && resolve(library, "ippDelete", c->deleteIpp)
                          && resolve(library, "ippFindAttribute", c->findAttribute)
                          && resolve(library, "ippGetCollection", c->getCollection)
                          && resolve(library, "ippGetCount", c->getCount)
                          && resolve(library, "ippGetInteger", c->getInteger)
                          && resolve(library, "ippNewRequest", c->newRequest)
                          && resolve(library, "ippPort", c->port);
    if (!complete)
        return nullptr;
    return c;
}

} // namespace

const CupsLibrary *CupsLibrary::instance()
{
    static const std::unique_ptr<const CupsLibrary> library = load();
    return library.get();
}
