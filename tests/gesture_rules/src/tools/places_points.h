// A tool that writes the driver's point itself: the check names the line.
#pragma once

inline void drag(Session& session, const QPoint& pt) { session.setCur(pt); }
