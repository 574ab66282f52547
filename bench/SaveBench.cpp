// A save and a load with 2,000 items held: GameSave::Save (every section serialised, the
// progress data enciphered, the primary and the backup written atomically), and a load from
// the files (read, the slot list, deciphering, every section's Parse). Goal: under 100 ms each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/PreferenceStore.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/core/Format.h"
#include "items/Inventory.h"
#include "items/ItemComponents.h"
#include "items/ItemFactory.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "render/RenderComponents.h"

namespace {

namespace fs = std::filesystem;
using namespace glyphrun;

// Times saving and loading a well-filled inventory. Scene builds the engine state that both
// benchmarks need; BM_Save then saves it repeatedly, while BM_Load saves once and reads the files
// back on each pass. Engine, storage and save state sit behind process-wide singletons, so only
// one Scene may be alive at a time.
constexpr int ITEMS = 2000;

// An item factory with a few prototypes, an inventory of 2,000 stacks, a store in a scratch folder.
class Scene {
 public:
  Scene() : folder_(fs::temp_directory_path() / ("glyphrun_savebench_" + std::to_string(::getpid()))) {
    engine::ResetEngineForTests();
    // The library may call a benchmark function several times in one process while it settles the
    // iteration count, so the same folder name can recur and has to start empty.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::PreferenceStore::SetInstance(engine::PreferenceStore::Open(folder_));
    (void)engine::Clock::UseFake();
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterItemComponents();
    RegisterRenderComponents();
    auto* factory = engine::World::Get().CreateGameObject("ItemFactory")->AddComponent<ItemFactory>();
    for (const char16_t* text :
         {u"{type:Item,id:pebble}", u"{type:Item,id:feather}", u"{type:Item,id:gem}"}) {
      std::string error;
      // Growing a deque at the end leaves references to earlier templates valid, which a vector's
      // reallocation would not.
      templates_.push_back(*engine::Templates::Parse(text, "bench", error));
      factory->AddPrefab(templates_.back(), "bench");
    }
    inventory_ = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    const char16_t* ids[] = {u"pebble", u"feather", u"gem"};
    for (int i = 0; i < ITEMS; ++i) {
      // Each pair of id and level occurs once: i = 0, 1, 2 give the three ids at level 1, i = 3
      // starts level 2, and i = 1999 is a feather of level 667.
      Item* item = ItemFactory::MakeItemWithLevel(ids[i % 3], 1 + i / 3);
      inventory_->AddItem(item, 1 + i % 7, false);
    }
    SaveFiles::singleton().storage = std::make_unique<DesktopFileStorage>(folder_);
  }
  ~Scene() {
    // Members are destroyed after this body, so templates_ outlives the engine's reset.
    GameSave::ResetForTests();
    engine::ResetEngineForTests();
    fs::remove_all(folder_);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const fs::path& folder() const { return folder_; }
  [[nodiscard]] size_t ItemCount() const { return inventory_->items.size(); }

 private:
  fs::path folder_;
  std::deque<engine::Template> templates_;
  Inventory* inventory_ = nullptr;
};

void BM_Save(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    const SaveFiles::SlotPtr saved = GameSave::Save();
    benchmark::DoNotOptimize(saved);
  }
  state.counters["items"] = static_cast<double>(scene.ItemCount());
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(scene.folder() / "primary_save.txt"));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  Scene scene;
  (void)GameSave::Save();
  for (auto _ : state) {
    SaveFiles& files = SaveFiles::singleton();
    // A new storage object on each pass makes the load start from the folder, not from what the
    // previous pass held in memory.
    files.storage = std::make_unique<DesktopFileStorage>(scene.folder());
    files.storage->Load();
    files.DeleteAllSaves();
    files.Init();
    GameSave::SelectTopSaveFile();
    files.LoadSaveFile(GameSave::selectedSaveFile);
    // Run inside the timed loop, so this cost counts towards the load and replaced items don't
    // pile up between passes.
    engine::World::Get().Frame(1.0f / 60);  // the replaced items' deferred destruction
  }
  state.counters["items"] = static_cast<double>(scene.ItemCount());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
