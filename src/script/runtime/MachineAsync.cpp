// Compiling on a worker thread. The worker has a compile pass of its own, holds the script's
// lock while it changes the script, and touches no value that the main thread may hold: values
// count their holders without atomics, and a scope's table is the main thread's. So linking
// (which declares the functions in the scope), the scripts its imports name and the "@...@"
// expressions of its commands are all done by the completion, which runs on the main thread
// at the component's next drain and always calls the caller back.
#include <pthread.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Text.h"
#include "script/compile/CompileException.h"
#include "script/compile/Compiler.h"
#include "script/compile/Linker.h"
#include "script/compile/Script.h"
#include "script/front/NestingLimitError.h"
#include "script/front/RuneweaveParser.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"
#include "script/runtime/Scope.h"
#include "script/runtime/engine/Machine.h"
#include "script/types/GcObject.h"

namespace Runeweave {

namespace {
std::atomic<std::int32_t> instanceCount{0};
}  // namespace

struct Machine::AsyncCompileOrder {
  std::shared_ptr<Compiler::Script> script;
  Ref<RuneweaveObject> scope;
  CompileCallback callback;
  bool cache = true;
  std::int32_t instanceId = 0;
  // Copied on the main thread: the worker reads nothing of the machine's that may change.
  std::vector<std::u16string> commandWords;
  bool compileImports = true;

  std::vector<std::exception_ptr> errors;
  std::vector<std::u16string> substitutions;
  std::vector<std::u16string> imports;
  std::shared_ptr<Compiler::ParseTree> previousTree;
  std::shared_ptr<Compiler::ParseTree> tree;
  Ref<Runtime::Executable> executable;
  bool success = false;
  std::thread::id worker;
};

void Machine::CompileAsync(const std::shared_ptr<Compiler::Script>& script, Ref<RuneweaveObject> scope,
                           CompileCallback callback, bool cache) {
  Runtime::Engine::Machine* component = CreateComponent();
  auto order = std::make_shared<AsyncCompileOrder>();
  order->script = script;
  order->scope = std::move(scope);
  order->callback = std::move(callback);
  order->cache = cache;
  order->instanceId = instanceCount.fetch_add(1);
  order->commandWords = commandList_;
  order->compileImports = compiler_->compileImports;
  std::shared_ptr<Runtime::Engine::Mailbox> mailbox = component->GetMailbox();
  std::weak_ptr<std::atomic<bool>> alive = alive_;
  const std::string threadName =
      "Compile " + engine::U8(script ? script->name : u"") + " " + std::to_string(order->instanceId);
  ++asyncCompiles_;
  CycleCollector::WorkerStarted();
  workers_.emplace_back([this, order, mailbox, alive, threadName] {
    pthread_setname_np(pthread_self(), threadName.substr(0, 15).c_str());
    order->worker = std::this_thread::get_id();
    RunCompileOrder(order);
    CycleCollector::WorkerEnded();
    mailbox->Post([this, order, alive] {
      auto flag = alive.lock();
      if (flag && flag->load()) {
        CompleteCompileOrder(order);
      } else if (order->callback) {
        order->errors.push_back(
            std::make_exception_ptr(std::runtime_error("The machine of the compile is gone.")));
        order->callback(nullptr, order->errors);
      }
    });
  });
}

// On the worker thread.
void Machine::RunCompileOrder(const std::shared_ptr<AsyncCompileOrder>& order) {
  try {
    if (!order->script) throw std::invalid_argument("No script to compile.");
    Compiler::Script& script = *order->script;
    Compiler::Compiler compiler(*this);
    compiler.compileImports = order->compileImports;
    compiler.onWarning = [order](const RuneweaveException& warning) {
      order->errors.push_back(std::make_exception_ptr(warning));
    };
    compiler.CacheSubstituteExpression = [order](const std::u16string& text) {
      order->substitutions.push_back(text);
    };
    compiler.onImport = [order](const std::u16string& name) { order->imports.push_back(name); };

    std::lock_guard lock(script.lock);
    const std::u16string prepared = PrepareSource(script.Source());
    // Remote scripts it names are fetched first, so that its imports find them cached.
    if (std::shared_ptr<RemoteScripts::Source> remote = RemoteScripts::Remote()) {
      remote->Preload(prepared);
      while (remote->IsPreloading()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    order->previousTree = script.parseTree;
    try {
      script.parseTree = std::make_shared<Compiler::ParseTree>(
          &script, Compiler::RuneweaveParser::Program(prepared, order->commandWords));
      compiler.Compile(script, order->cache);
      script.parseTree->CompileBodies();
      script.buildTimestamp = script.modifiedTimestamp;
      order->tree = script.parseTree;
      order->success = true;
    } catch (const Compiler::NestingLimitError& e) {
      script.parseTree = order->previousTree;
      order->errors.push_back(std::make_exception_ptr(Compiler::CompileException(
          &script, e.Line(), engine::U16(e.what()), RuneweaveException::Level::Error)));
    } catch (...) {
      script.parseTree = order->previousTree;
      order->errors.push_back(std::current_exception());
    }
  } catch (...) {
    order->errors.push_back(std::current_exception());
  }
}

// On the main thread.
void Machine::CompleteCompileOrder(const std::shared_ptr<AsyncCompileOrder>& order) {
  for (auto it = workers_.begin(); it != workers_.end(); ++it) {
    if (it->get_id() == order->worker) {
      it->join();
      workers_.erase(it);
      break;
    }
  }
  --asyncCompiles_;
  if (order->success) {
    try {
      auto executable = MakeRef<Runtime::Executable>(nullptr, order->script);
      if (!order->scope) {
        auto scope = MakeRef<Runtime::Scope>(order->script->name, Ref<RuneweaveObject>());
        scope->SetObjectType(order->script->name);
        order->scope = scope;
      }
      executable->SetTarget(order->scope);
      (void)linker_->Link(*executable, order->tree);
      executable->buildTimestamp = order->script->buildTimestamp;
      order->executable = std::move(executable);
      for (const std::u16string& name : order->imports) (void)CompileImport(name);
    } catch (...) {
      order->errors.push_back(std::current_exception());
      order->success = false;
      order->executable = nullptr;
      if (order->script) order->script->parseTree = order->previousTree;
    }
  }
  if (order->success) {
    for (const std::u16string& text : order->substitutions) CompileSubstituteExpressions(text);
    order->executable->machine = this;
    executables_.insert(order->executable.get());
    if (order->cache) {
      CacheCompiled(order->script);
      RecordExecutable(order->executable);
    }
  }
  if (order->callback) order->callback(order->executable, order->errors);
}

}  // namespace Runeweave
