// libcups, loaded at the first print rather than with the program.
#pragma once

#include <cups/cups.h>

class CupsLibrary
{
public:
    // The library with every function the print queue calls; nullptr when it
    // or one of them is missing. Loaded once, at the first call: loaded with
    // the program, it and the encryption and Kerberos libraries it brings
    // made the start-up take a tenth longer and use a tenth more memory.
    static const CupsLibrary *instance();

    decltype(&::cupsAddOption) addOption;
    decltype(&::cupsCancelJob2) cancelJob;
    decltype(&::cupsDoRequest) doRequest;
    decltype(&::cupsEncodeOptions2) encodeOptions;
    decltype(&::cupsEncryption) encryption;
    decltype(&::cupsFinishDocument) finishDocument;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsFreeOptions) freeOptions;
    decltype(&::cupsGetFd) getFd;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsServer) server;
    decltype(&::cupsStartDocument) startDocument;
    decltype(&::cupsUser) user;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::httpAssembleURIf) assembleUri;
    decltype(&::httpClose) close;
    decltype(&::httpConnect2) connect;
    decltype(&::httpSeparateURI) separateUri;
    decltype(&::ippAddString) addString;
    decltype(&::ippAddStrings) addStrings;
    decltype(&::ippDelete) deleteIpp;
    decltype(&::ippFindAttribute) findAttribute;
    decltype(&::ippGetCollection) getCollection;
    decltype(&::ippGetCount) getCount;
    decltype(&::ippGetInteger) getInteger;
    decltype(&::ippNewRequest) newRequest;
    decltype(&::ippPort) port;
};
