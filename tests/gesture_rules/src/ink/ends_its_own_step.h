// An ink tool that keeps its own insert as a step: the check names the line.
#pragma once

inline void release(Session& session, Creator& creator) { session.settle(creator.insertInk()); }
