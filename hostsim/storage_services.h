// What the compound-file and global-memory calls share, process-wide (they
// have no host of their own): failure injection, the live counts and the log
// that libgsf's messages go to.
#pragma once
#include <QByteArray>
#include <QString>

#include "../src/host/storage.h"

#include "faults.h"
#include "log.h"

namespace hostsim {

class StorageServices {
public:
    static StorageServices& instance();

    // Makes an operation fail ("StgOpenStorage", "StreamSeek", "StreamRead",
    // "StreamClone", "GblAlloc"); calls are counted from the first rule on.
    void fail(const QString& op, int nth = 0);
    // Drops every rule and count.
    void clearFaults();
    // Counts the call (while rules are set) and says whether it must fail.
    bool shouldFail(const QString& op) { return m_armed && faults.shouldFail(op); }

    Faults faults;
    // "gsf LEVEL: message" for each libgsf message, "stg ..." for refused files.
    Log log;
    // Objects alive now.
    int openStorages = 0;
    int openStreams = 0;
    int openBlocks = 0;

    // Opens compound-file bytes read-only (the bytes are copied).
    static HRESULT openStorageOnBytes(const QByteArray& bytes, IStorage** out);

private:
    StorageServices();
    bool m_armed = false;
};

}  // namespace hostsim
