/*
 * Writes a compound file in two steps. The entries are first sorted into a tree of Nodes in
 * memory, then writeNode walks the tree and passes it to libgsf, streams before storages on each
 * level. Because of the tree, entries of one storage may be scattered through the list.
 */
#include "compound_writer.h"

#include <QMap>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <memory>

#include "storage_services.h"

namespace hostsim {

namespace {

// The maps sort by name, so the order of the entries does not affect the order of writing; a
// repeated stream path keeps the last bytes.
struct Node {
    QMap<QString, std::shared_ptr<Node>> storages;
    QMap<QString, QByteArray> streams;
};

bool writeNode(GsfOutfile* out, const Node& node) {
    bool ok = true;
    for (auto it = node.streams.constBegin(); it != node.streams.constEnd(); ++it) {
        GsfOutput* child = gsf_outfile_new_child(out, it.key().toUtf8().constData(), FALSE);
        if (!child) return false;
        // The call stands left of && so that it still runs after an earlier failure.
        ok = gsf_output_write(child, size_t(it.value().size()), reinterpret_cast<const guint8*>(it.value().constData())) &&
             ok;
        ok = gsf_output_close(child) && ok;
        g_object_unref(child);
    }
    for (auto it = node.storages.constBegin(); it != node.storages.constEnd(); ++it) {
        GsfOutput* child = gsf_outfile_new_child(out, it.key().toUtf8().constData(), TRUE);
        if (!child) return false;
        ok = writeNode(GSF_OUTFILE(child), *it.value()) && ok;
        ok = gsf_output_close(child) && ok;
        g_object_unref(child);
    }
    return ok;
}

}  // namespace

bool CompoundWriter::write(const QString& path, const QVector<QPair<QString, QByteArray>>& entries) {
    StorageServices::instance();  // libgsf set up, its messages logged
    Node root;
    for (const auto& entry : entries) {
        // "a/b/data" gives storages a and b with leaf data; "a/b/" gives an empty leaf, so only
        // the storages are made.
        QStringList parts = entry.first.split(QLatin1Char('/'));
        const QString leaf = parts.takeLast();
        Node* node = &root;
        for (const QString& part : parts) {
            auto& next = node->storages[part];
            if (!next) next = std::make_shared<Node>();
            node = next.get();
        }
        if (!leaf.isEmpty()) node->streams.insert(leaf, entry.second);
    }
    GError* error = nullptr;
    GsfOutput* file = gsf_output_stdio_new(path.toUtf8().constData(), &error);
    if (!file) {
        if (error) g_error_free(error);
        return false;
    }
    GsfOutfile* outfile = gsf_outfile_msole_new(file);
    // The outfile keeps its own reference to the file, so this one can go.
    g_object_unref(file);
    bool ok = writeNode(outfile, root);
    // Closing completes the file, so its result counts as well.
    ok = gsf_output_close(GSF_OUTPUT(outfile)) && ok;
    g_object_unref(outfile);
    return ok;
}

}  // namespace hostsim
