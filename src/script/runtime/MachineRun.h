// Machine::RunGuarded: the boundary of one run. Included at the end of Machine.h.
#pragma once

#include "script/runtime/Machine.h"
#include "script/runtime/RuntimeException.h"
#include "script/types/RunLimits.h"

namespace Runeweave {

template <class F>
Value Machine::RunGuarded(F&& body) {
  const bool outermost = runDepth_ == 0;
  if (outermost) BeginRun();
  ++runDepth_;
  try {
    Value value = body();
    --runDepth_;
    if (outermost) EndRun();
    return value;
  } catch (const Runtime::RunAbortedException& e) {
    --runDepth_;
    if (!outermost) throw;
    Value value = HandleRunEnd(e);
    EndRun();
    return value;
  } catch (const RunLimitError& e) {
    --runDepth_;
    if (!outermost) throw;
    Value value = HandleRunEnd(
        Runtime::RunAbortedException(nullptr, nullptr, e.Message(), RuneweaveException::Level::Error));
    EndRun();
    return value;
  } catch (...) {
    --runDepth_;
    if (outermost) EndRun();
    throw;
  }
}

}  // namespace Runeweave
