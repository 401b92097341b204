/*
 * Answers shape-tree questions from the host's current model, without a copy of its own.
 */
#include "command_state_answers.h"

#include "host.h"

namespace hostsim {

bool CommandStateAnswers::isChildSelection() const { return !m_host->model.subSelection.isEmpty(); }

drawing::GroupShape* CommandStateAnswers::getShapeTree() const { return &m_host->rootGroup; }

}  // namespace hostsim
