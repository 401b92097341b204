// The compound-file calls on libgsf's reader, and the services they share.
#include "storage_services.h"

#include <cstdlib>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <initializer_list>

#include "compound_storage.h"

namespace hostsim {

namespace {

// The level can carry flag bits beside the severity, so it is tested bit by bit, from the most
// severe down, instead of compared for equality.
void logGsf(const gchar*, GLogLevelFlags level, const gchar* message, gpointer) {
    const char* name = (level & G_LOG_LEVEL_ERROR)      ? "error"
                     : (level & G_LOG_LEVEL_CRITICAL)   ? "critical"
                     : (level & G_LOG_LEVEL_WARNING)    ? "warning"
                     : (level & G_LOG_LEVEL_MESSAGE)    ? "message"
                     : (level & G_LOG_LEVEL_INFO)       ? "info"
                                                        : "debug";
    StorageServices::instance().log.add(QStringLiteral("gsf %1: %2").arg(QLatin1String(name), QString::fromUtf8(message)));
}

// Takes over the caller's input reference and its error: both are released here on the paths where
// they exist. The result is written only on success, so callers clear it beforehand. A missing
// input and an unreadable format give different status codes, and each is logged with the
// library's message if there is one.
HRESULT openOn(GsfInput* input, GError* error, const QString& name, IStorage** out) {
    StorageServices& services = StorageServices::instance();
    if (!input) {
        services.log.add(QStringLiteral("stg cannot read %1: %2")
                             .arg(name, QString::fromUtf8(error ? error->message : "no input")));
        if (error) g_error_free(error);
        return status::kStgFileNotFound;
    }
    GsfInfile* infile = gsf_infile_msole_new(input, &error);
    // The reader holds its own reference to the input, so this one is dropped whether or not the
    // reader could be made.
    g_object_unref(input);
    if (!infile) {
        services.log.add(QStringLiteral("stg refused %1: %2")
                             .arg(name, QString::fromUtf8(error ? error->message : "not a compound file")));
        if (error) g_error_free(error);
        return status::kStgInvalidHeader;
    }
    *out = new CompoundStorage(infile, name);
    return status::S_OK_;
}

}  // namespace

// Built on first use. The constructor initialises libgsf and installs the log handlers, so both
// open functions fetch the instance before they create an input.
StorageServices& StorageServices::instance() {
    static StorageServices services;
    return services;
}

StorageServices::StorageServices() {
    gsf_init();
    // Into the log, whatever the level: a broken file is no reason to stop.
    for (const char* domain : {"libgsf", "libgsf:msole"})
        g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), logGsf,
                          nullptr);
}

// Arming starts the counting: until then shouldFail returns before it reaches faults, so earlier
// calls leave no count behind.
void StorageServices::fail(const QString& op, int nth) {
    faults.fail(op, nth);
    m_armed = true;
}

void StorageServices::clearFaults() {
    faults.clear();
    m_armed = false;
}

HRESULT StorageServices::openStorageOnBytes(const QByteArray& bytes, IStorage** out) {
    if (!out) return status::kStgInvalidPointer;
    *out = nullptr;
    StorageServices& services = instance();
    if (services.shouldFail(QStringLiteral("StgOpenStorage"))) return status::kStgFileNotFound;
    // The input frees this buffer with g_free, hence g_malloc. The extra byte matters for empty
    // bytes: g_malloc(0) returns null, while a size of 1 gives a real block.
    auto* copy = static_cast<guint8*>(g_malloc(size_t(bytes.size()) + 1));
    memcpy(copy, bytes.constData(), size_t(bytes.size()));
    GsfInput* input = gsf_input_memory_new(copy, gsf_off_t(bytes.size()), TRUE);
    return openOn(input, nullptr, QStringLiteral("bytes"), out);
}

}  // namespace hostsim

HRESULT StgOpenStorage(const char16_t* path, IStorage* priority, uint32_t mode, char16_t** exclude,
                       uint32_t reserved, IStorage** out) {
    if (!out) return status::kStgInvalidPointer;
    *out = nullptr;
    hostsim::StorageServices& services = hostsim::StorageServices::instance();
    if (!path) return status::kStgInvalidName;
    if (priority || exclude || reserved) return status::kStgInvalidFlag;
    // Only the access bits are compared; the rest of the mode is ignored.
    if ((mode & stgm::kAccessMask) != stgm::kRead) return status::kStgAccessDenied;
    // Asked after the argument checks, so a call refused for its arguments does not use up a
    // counted failure.
    if (services.shouldFail(QStringLiteral("StgOpenStorage"))) return status::kStgFileNotFound;
    const QString name = QString::fromUtf16(path);
    GError* error = nullptr;
    GsfInput* input = gsf_input_stdio_new(name.toUtf8().constData(), &error);
    return hostsim::openOn(input, error, name, out);
}

// The block must come from malloc or its relatives; null does nothing.
void CoTaskMemFree(void* block) { std::free(block); }
