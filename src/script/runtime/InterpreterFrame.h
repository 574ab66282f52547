// The frames of the interpreter (internal to it): the state of a running loop, the blocks frames
// are taken from, a frame, and a call that runs in its caller's dispatch loop; and the rules the
// interpreter's files share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "script/runtime/Interpreter.h"
#include "script/runtime/InvocationContext.h"
#include "script/types/Atom.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave {

using Compiler::CompiledBody;
using Compiler::Instruction;

namespace InterpreterRules {

[[noreturn]] inline void Fail(const std::u16string& message) {
  throw RuneweaveRuntimeException(message);
}

// The plain value where `target` held the site's name last time, while it still does there;
// else nullptr (moved, gone, or a getter now).
[[gnu::always_inline]] inline RuneweaveObject::Wrapper* CachedPlain(const Compiler::NameSite& site,
                                                                   RuneweaveObject* target) {
  if (site.cachedObject != target) return nullptr;
  RuneweaveObject::Wrapper* w = target->OwnAt(site.cachedIndex, site.atom);
  return w && !w->value.IsGetter() ? w : nullptr;
}

}  // namespace InterpreterRules

// The state of one loop of a body while it runs.
struct Interpreter::LoopState {
  const Compiler::LoopInfo* info = nullptr;  // the loop's slots
  std::int32_t count = 0;
  std::int32_t step = 1;
  std::int64_t low = 0;
  std::int64_t high = 0;
  int iterations = 0;
  InvocationContext* entry = nullptr;
  bool pushed = false;
  bool holdsScope = false;
  Ref<RuneweaveArray> array;
  std::uint32_t version = 0;
  std::int32_t index = 0;
};

// Registers and the rest of frames, taken and given back in call order from blocks kept for
// the next run. A frame's registers need no setting up: each is written before it is read, and a
// slot's flag says whether its variable is declared. A call that returns leaves what its
// registers hold (the next write lets it go); the run of its own that began the calls lets go
// of all of it when it ends, so nothing outlives the run.
class Interpreter::FrameArena {
 public:
  struct Mark {
    std::size_t valueBlock;
    std::size_t valuesUsed;
    std::size_t byteBlock;
    std::size_t bytesUsed;
  };

  Value* TakeValues(std::size_t count) {
    if (valuesUsed_ + count <= valueRoom_) [[likely]] {
      Value* p = valueBase_ + valuesUsed_;
      valuesUsed_ += count;
      if (valuesUsed_ > *valueDirty_) *valueDirty_ = valuesUsed_;
      return p;
    }
    return NextValues(count);
  }
  // What the registers beyond `mark` hold, let go: the end of a run of its own.
  void Sweep(const Mark& mark) {
    for (std::size_t b = mark.valueBlock; b < values_.size(); ++b) {
      ValueBlock& block = values_[b];
      const std::size_t from = b == mark.valueBlock ? mark.valuesUsed : 0;
      for (std::size_t i = from; i < block.dirty; ++i) block.memory[i].LetGo();
      if (block.dirty > from) block.dirty = from;
    }
  }
  void* TakeBytes(std::size_t count) {
    count = (count + 15) & ~std::size_t{15};
    if (byteBlock_ < bytes_.size() && bytesUsed_ + count <= bytes_[byteBlock_].size) [[likely]] {
      void* p = bytes_[byteBlock_].memory.get() + bytesUsed_;
      bytesUsed_ += count;
      return p;
    }
    return NextBytes(count);
  }
  [[nodiscard]] Mark Save() const { return {valueBlock_, valuesUsed_, byteBlock_, bytesUsed_}; }
  void Restore(const Mark& mark) {
    RestoreValues(mark);
    byteBlock_ = mark.byteBlock;
    bytesUsed_ = mark.bytesUsed;
  }
  // Only the registers: for a frame that takes no bytes, whose calls gave theirs back.
  void SaveValues(Mark& mark) const {
    mark.valueBlock = valueBlock_;
    mark.valuesUsed = valuesUsed_;
  }
  void RestoreValues(const Mark& mark) {
    if (valueBlock_ != mark.valueBlock) [[unlikely]]
      SetValueBlock(mark.valueBlock);
    valuesUsed_ = mark.valuesUsed;
  }

 private:
  static constexpr std::size_t VALUES = 4096;
  static constexpr std::size_t BYTES = 16 * 1024;
  template <class T, class Memory>
  struct Block {
    Memory memory;
    std::size_t size = 0;
    std::size_t dirty = 0;  // past the last register written since the block's last sweep
  };
  struct Deleter {
    void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t{16}); }
  };
  using ValueBlock = Block<Value, std::unique_ptr<Value[]>>;
  using ByteBlock = Block<std::byte, std::unique_ptr<std::byte[], Deleter>>;

  // The next block, made (or made bigger) when it cannot take `count`.
  template <class B, class Make>
  static std::size_t Next(std::vector<B>& blocks, std::size_t current, std::size_t count, Make make) {
    const std::size_t next = current < blocks.size() ? current + 1 : 0;
    if (next >= blocks.size() || blocks[next].size < count) {
      blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(std::min(next, blocks.size())), make());
      return std::min(next, blocks.size() - 1);
    }
    return next;
  }
  [[gnu::noinline]] Value* NextValues(std::size_t count) {
    const std::size_t size = count > VALUES ? count : VALUES;
    valueBlock_ = Next(values_, valueBlock_, count, [size] {
      ValueBlock block;
      block.memory.reset(new Value[size]);
      block.size = size;
      return block;
    });
    SetValueBlock(valueBlock_);
    valuesUsed_ = count;
    if (count > *valueDirty_) *valueDirty_ = count;
    return valueBase_;
  }
  // The block taken from now on (none: nothing can be taken without moving to a new one).
  void SetValueBlock(std::size_t block) {
    valueBlock_ = block;
    if (block < values_.size()) {
      valueBase_ = values_[block].memory.get();
      valueRoom_ = values_[block].size;
      valueDirty_ = &values_[block].dirty;
    } else {
      valueBase_ = nullptr;
      valueRoom_ = 0;
      valueDirty_ = &noDirty_;
    }
  }
  [[gnu::noinline]] void* NextBytes(std::size_t count) {
    const std::size_t size = count > BYTES ? count : BYTES;
    byteBlock_ = Next(bytes_, byteBlock_, count, [size] {
      ByteBlock block;
      block.memory.reset(new (std::align_val_t{16}) std::byte[size]);
      block.size = size;
      return block;
    });
    bytesUsed_ = count;
    return bytes_[byteBlock_].memory.get();
  }

  std::vector<ValueBlock> values_;
  std::vector<ByteBlock> bytes_;
  std::size_t valueBlock_ = static_cast<std::size_t>(-1);
  std::size_t valuesUsed_ = 0;
  // The current value block: its registers, its size, its mark of what was written.
  Value* valueBase_ = nullptr;
  std::size_t valueRoom_ = 0;
  std::size_t noDirty_ = 0;
  std::size_t* valueDirty_ = &noDirty_;
  std::size_t byteBlock_ = static_cast<std::size_t>(-1);
  std::size_t bytesUsed_ = 0;
};

struct Interpreter::Frame {
  const CompiledBody* body = nullptr;
  Compiler::ParseTree* tree = nullptr;
  Runtime::ExecutionContext* ctx = nullptr;
  // The scope of the names no slot holds: the script's top level (or, for an expression, the
  // place it is evaluated in).
  RuneweaveObject* target = nullptr;
  // The call's entry (functions), else null; whether the call counts a scope the walk holds.
  InvocationContext* callEntry = nullptr;
  bool callHoldsScope = false;
  Value* registers = nullptr;
  std::uint8_t* declared = nullptr;
  LoopState* loops = nullptr;
  std::uint16_t* running = nullptr;  // the loops running, outermost first
  std::uint16_t runningCount = 0;
  // The slot flags of a small body without loops.
  std::uint8_t fewDeclared[CompiledBody::SMALL_FRAME_SLOTS];
  // Where the arena stood before the frame.
  FrameArena::Mark mark{};
  // A call's frame: where the caller goes on (its frame and its Call instruction).
  Frame* caller = nullptr;
  const Instruction* call = nullptr;
};

// A frame's memory for one body: its registers, slot flags (undeclared) and loops; closing it
// leaves the loops still running and lets go of what the registers hold.
inline void Interpreter::OpenFrame(Frame& frame, FrameArena& arena) {
  const CompiledBody& body = *frame.body;
  if (body.smallFrame) [[likely]] {
    arena.SaveValues(frame.mark);
    frame.registers = arena.TakeValues(body.registerCount);
    frame.declared = frame.fewDeclared;
    std::memset(frame.fewDeclared, 0, sizeof frame.fewDeclared);
    return;
  }
  frame.mark = arena.Save();
  frame.registers = arena.TakeValues(body.registerCount);
  {
    const std::size_t loops = body.loops.size();
    auto* memory = static_cast<std::byte*>(
        arena.TakeBytes(sizeof(LoopState) * loops + sizeof(std::uint16_t) * loops + body.slotCount));
    frame.loops = reinterpret_cast<LoopState*>(memory);
    for (std::size_t i = 0; i < loops; ++i) new (&frame.loops[i]) LoopState();
    memory += sizeof(LoopState) * loops;
    frame.running = reinterpret_cast<std::uint16_t*>(memory);
    memory += sizeof(std::uint16_t) * loops;
    frame.declared = reinterpret_cast<std::uint8_t*>(memory);
  }
  for (std::size_t i = 0; i < body.slotCount; ++i) frame.declared[i] = 0;
}

inline void Interpreter::CloseFrame(Frame& frame, FrameArena& arena) {
  const CompiledBody& body = *frame.body;
  if (body.smallFrame) [[likely]] {
    arena.RestoreValues(frame.mark);
    return;
  }
  if (!body.loops.empty()) {
    LeaveLoops(frame, 0);
    for (std::size_t i = 0; i < body.loops.size(); ++i) frame.loops[i].~LoopState();
  }
  arena.Restore(frame.mark);
}

// A frame opened for a run of its own, closed on every way out.
class Interpreter::FrameLease {
 public:
  FrameLease(Interpreter& interpreter, Frame& frame) : interpreter_(interpreter), frame_(frame) {
    interpreter.OpenFrame(frame, *interpreter.arena_);
  }
  ~FrameLease() {
    interpreter_.CloseFrame(frame_, *interpreter_.arena_);
    interpreter_.arena_->Sweep(frame_.mark);
  }
  FrameLease(const FrameLease&) = delete;
  FrameLease& operator=(const FrameLease&) = delete;

 private:
  Interpreter& interpreter_;
  Frame& frame_;
};

// A call that runs in the dispatch loop of its caller: the callee's frame (with where the
// caller goes on) and its entry on the call stack.
struct Interpreter::Activation {
  Frame frame;
  InvocationContext entry;
};

}  // namespace Runeweave
