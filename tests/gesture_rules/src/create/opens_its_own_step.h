// A filter that makes its shape as a step of its own: the check names both lines.
#pragma once

inline HRESULT make(Filter& filter, Session& session) {
    filter.StartTrans(caption, VuxCommitTrans_Normal);
    return session.finish();
}
