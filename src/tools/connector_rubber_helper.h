// The preview of the connectors attached to shapes that a tool is changing,
// drawn over the tool's rubber for one paint.
#pragma once
#include <QPointF>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "host/com.h"
#include "host/fwd.h"
#include "host/rubber_record.h"

class ConnectParameter;

// The connectors attached to the shapes a tool changes, asked of the host once
// per shape while a drag runs (the model stays as it is until the drag ends),
// so that each paint of the drag costs the same on a page of any size.
class AttachedConnectors {
public:
    struct Entry {
        drawing::AbstractShape* connector;
        int32_t end;   // the connector's end attached to the shape: 0 start, 1 end
        int32_t site;  // the shape's connection site
    };
    // The shape's connectors in the host's order, asked on the first call.
    const std::vector<Entry>& of(drawing::AbstractShape* shape);
    // Forgets every answer (at the start and the end of a drag).
    void clear() { m_byShape.clear(); }

private:
    std::map<drawing::AbstractShape*, std::vector<Entry>> m_byShape;
};

class ConnectorRubberHelper {
public:
    // Modes of draw.
    static constexpr int kModeResize = 1;
    static constexpr int kModeMove = 2;

    // shapes[i] changes to frames[i]; the first frame given for a shape wins.
    // Extra entries of the longer vector are ignored; shapes without a drawing
    // shape are left out.
    // attached, when given, answers which connectors each shape has instead of
    // the host (a tool's drag keeps one from its start to its end).
    ConnectorRubberHelper(const std::vector<oldapi::VuxShape*>& shapes, const std::vector<VuxRubberStruct>& frames,
                          AttachedConnectors* attached = nullptr);
    // One kept by a tool for its paints, each of which resets it.
    ConnectorRubberHelper() = default;
    ConnectorRubberHelper(const ConnectorRubberHelper&) = delete;
    ConnectorRubberHelper& operator=(const ConnectorRubberHelper&) = delete;

    // Forgets the last paint's shapes and takes these as the constructor
    // does; the lists keep their room, so that a drag's paints allocate
    // nothing once the first has run.
    void reset(const std::vector<oldapi::VuxShape*>& shapes, const std::vector<VuxRubberStruct>& frames,
               AttachedConnectors* attached);

    // Draws each attached connector once: rerouted between two shapes, moved
    // rigidly when its other end is free; in resize mode a free connector
    // being resized is routed between its new corners.
    void draw(zpt::PainterExt* painter, int mode);

    // The layer point of a parameter's connection site; (0, 0) when the visual
    // has no such site or an empty frame.
    static QPointF sitePoint(const ConnectParameter& parameter);

private:
    void _drawAttached(zpt::PainterExt* painter, drawing::AbstractShape* shape);
    void _drawRigid(zpt::PainterExt* painter, drawing::AbstractShape* connector, drawing::AbstractShape* shape,
                    int32_t end, int32_t site);
    void _drawRouted(zpt::PainterExt* painter, drawing::AbstractShape* connector, drawing::AbstractShape* shape,
                     int32_t end, int32_t site, drawing::AbstractShape* other, int32_t otherSite);
    void _drawFree(zpt::PainterExt* painter, drawing::AbstractShape* connector);
    const VuxRubberStruct* _frameOf(drawing::AbstractShape* shape) const;

    // The changing shapes in the order given, each with its first frame.
    struct Changing {
        drawing::AbstractShape* shape;
        VuxRubberStruct frame;
    };
    std::vector<Changing> m_shapes;
    // Indices into m_shapes by shape, first given first; made at the first
    // look-up of a paint, since a paint without connectors makes none.
    mutable std::vector<uint32_t> m_byShape;
    std::set<drawing::AbstractShape*> m_drawnConnectors;
    AttachedConnectors* m_attached = nullptr;
};

// What a tool's paint hands the connector preview, kept by the tool for its
// drag so that each paint refills the lists instead of making them anew.
struct ConnectorPreviewLists {
    std::vector<oldapi::VuxShape*> shapes;
    std::vector<VuxRubberStruct> frames;  // frames[i] is what shapes[i] changes to
    ConnectorRubberHelper helper;

    // Empties the lists at the start of a paint.
    void clear() {
        shapes.clear();
        frames.clear();
    }
    void add(oldapi::VuxShape* shape, const VuxRubberStruct& frame) {
        shapes.push_back(shape);
        frames.push_back(frame);
    }
    // The connectors of the shapes added since clear, as a helper made with them draws them.
    void draw(zpt::PainterExt* painter, int mode, AttachedConnectors* attached) {
        helper.reset(shapes, frames, attached);
        helper.draw(painter, mode);
    }
};
