#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The learning state: the terms of a run not yet known, saved as a vocabulary file set of
// their own, in the stack's order, with their context lines renumbered.
namespace query {

// N - K: the terms the learning state holds.
uint16_t UnknownCount();
// The free space of the data path suffices for them (refreshed first).
bool LearningStateFits();
// Writes the set name (NAME.DAT, NAME.IDX and NAME.KON when a saved record has a context
// line, then NAME.INF) from the run's open set; progress(i) after the i-th record. The new
// set appears whole or not at all.
void WriteLearningState(const std::string& name, const std::function<void(uint16_t)>& progress);

}  // namespace query
