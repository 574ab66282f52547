// Template parsing, caching and instantiation.
#include "engine/Templates.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

namespace {

// Turns template text into Template trees, caches them by path and builds live objects from them.
// Load fetches the asset text and has Parse run a Parser over it; a parse error rejects the whole
// template. Instantiate hands a Template to a Builder, which creates the objects depth first,
// loads referenced templates on the way and awakens the finished tree from its root. Built objects
// keep plain pointers to their templates, so cached templates are retired and not freed.
constexpr int MAX_DEPTH = 64;

struct TemplateState {
  std::shared_ptr<const TemplateFormat> format;
  // The transparent comparison lets Load search with a string_view. Held by unique_ptr, a Template
  // keeps its address when it moves from here to retired.
  std::map<std::string, std::unique_ptr<Template>, std::less<>> cache;
  // Cleared templates stay alive: objects built from them still point at them.
  std::vector<std::unique_ptr<Template>> retired;
};

TemplateState& State() {
  // Not deleted, so template pointers held by objects stay valid through static destruction.
  static auto* s = new TemplateState;
  return *s;
}

std::string LastSegment(std::string_view path) {
  // "Fx/Dust" gives "Dust"; a path without a slash is returned whole.
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Parses one template text, recursing through inline children. It holds references to the format
// and the path, so both must outlive it. The methods return false on failure and leave the reason
// in error_; the output may then be half filled and has to be dropped.
class Parser {
 public:
  Parser(const TemplateFormat& format, const std::string& path) : format_(format), path_(path) {}

  bool ParseObject(std::u16string_view text, Template& out, bool isChild, int depth) {
    // The root has depth 0, so 64 levels of children below it pass and the next one fails.
    // References are not followed here and do not count.
    if (depth > MAX_DEPTH) return Fail("children nested too deeply");
    auto pairs = format_.ParseRecord(text);
    if (!pairs) return Fail("not a record: " + Excerpt(text));
    Template::ComponentEntry main;
    bool hasType = false;
    // Keys may come in any order, so fields seen before "type" are collected here and checked
    // after the loop.
    std::vector<TemplateFields::Entry> mainFields;
    for (auto& [key16, value] : *pairs) {
      const std::string key = Utf16ToUtf8(key16);
      if (key == "type") {
        main.type = Utf16ToUtf8(value);
        hasType = true;
      } else if (key == "name") {
        out.name = Utf16ToUtf8(value);
        out.hasName = true;
      } else if (key == "active") {
        const auto active = ParseTemplateBool(value);
        // A bad boolean here rejects the template, unlike a bad coordinate below, which is logged
        // and replaced by its fallback.
        if (!active) return Fail("active is not a boolean: " + Excerpt(value));
        out.active = *active;
        out.hasActive = true;
      } else if (key == "localPosition" || key == "localRotation" || key == "localScale") {
        auto coords = format_.ParseRecord(value);
        if (!coords) return Fail(key + " is not a record: " + Excerpt(value));
        std::vector<TemplateFields::Entry> entries;
        for (auto& [k, v] : *coords) entries.emplace_back(Utf16ToUtf8(k), std::move(v));
        const TemplateFields xyz(std::move(entries), path_);
        // A scale left out of a record keeps that axis whole.
        const float fallback = key == "localScale" ? 1.0f : 0.0f;
        // {x:2} gives (2, 1, 1) as a scale but (2, 0, 0) as a position or rotation.
        const Vector3 v(xyz.Float("x", fallback), xyz.Float("y", fallback), xyz.Float("z", fallback));
        (key == "localPosition"   ? out.localPosition
         : key == "localRotation" ? out.localRotation
                                  : out.localScale) = v;
      } else if (key == "components") {
        if (!ParseComponents(value, out)) return false;
      } else if (key == "children") {
        if (!ParseChildren(value, out, depth)) return false;
      } else if (key == "template") {
        if (!isChild) return Fail("'template' may only name a child's template");
        out.reference = Utf16ToUtf8(value);
      } else {
        mainFields.emplace_back(key, std::move(value));
      }
    }
    // Tested after the loop because the conflicting keys may follow "template". The referenced
    // template is not looked up yet, so a wrong path shows only when the object is built.
    if (!out.reference.empty()) {
      if (hasType || !mainFields.empty() || !out.components.empty() || !out.children.empty()) {
        return Fail(
            "a {template:...} child takes only name, active, localPosition, localRotation and localScale, "
            "in " +
            Excerpt(text));
      }
      return true;
    }
    if (!hasType && !mainFields.empty())
      return Fail("field '" + mainFields.front().first + "' given without a type");
    if (hasType) {
      main.fields = TemplateFields(std::move(mainFields), path_);
      // The main component goes to the front wherever its keys stood:
      // {components:[{type:Shadow}],type:Sprite} yields Sprite, then Shadow. The builder attaches
      // components and reads their fields in this order.
      out.components.insert(out.components.begin(), std::move(main));
    }
    // Checked at parse time so that an unknown type fails the load before an object exists. Inline
    // children have passed the same check in their own ParseObject call.
    for (const auto& c : out.components) {
      if (!ComponentRegistry::Has(c.type)) return Fail("unknown component type '" + c.type + "'");
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool ParseComponents(std::u16string_view text, Template& out) {
    auto items = format_.ParseArray(text);
    if (!items) return Fail("components is not an array");
    for (const std::u16string& item : *items) {
      auto pairs = format_.ParseRecord(item);
      if (!pairs) return Fail("a component is not a record: " + Excerpt(item));
      Template::ComponentEntry entry;
      std::vector<TemplateFields::Entry> fields;
      for (auto& [key16, value] : *pairs) {
        std::string key = Utf16ToUtf8(key16);
        // Only "type" is special inside a component; "name" or "active" here is a plain field
        // passed to the component.
        if (key == "type") {
          entry.type = Utf16ToUtf8(value);
        } else {
          fields.emplace_back(std::move(key), std::move(value));
        }
      }
      if (entry.type.empty()) return Fail("a component has no type: " + Excerpt(item));
      entry.fields = TemplateFields(std::move(fields), path_);
      out.components.push_back(std::move(entry));
    }
    return true;
  }

  bool ParseChildren(std::u16string_view text, Template& out, int depth) {
    auto items = format_.ParseArray(text);
    if (!items) return Fail("children is not an array");
    for (const std::u16string& item : *items) {
      Template child;
      // The default name for an inline child. hasName stays false, so a referenced child keeps the
      // name from its own template unless one is given.
      child.name = "GameObject";
      if (!ParseObject(item, child, true, depth + 1)) return false;
      out.children.push_back(std::move(child));
    }
    return true;
  }

  static std::string Excerpt(std::u16string_view text) {
    // Counts UTF-16 units. A cut through a surrogate pair shows as U+FFFD, because the conversion
    // replaces the lone half.
    std::string s = Utf16ToUtf8(text.substr(0, 60));
    if (text.size() > 60) s += "...";
    return s;
  }

  bool Fail(std::string message) {
    // The first message is kept. The false result lets callers write "return Fail(...)".
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  const TemplateFormat& format_;
  const std::string& path_;
  std::string error_;
};

}  // namespace

// Builds one tree per Instantiate call. stack_ holds the chain of references being expanded at the
// moment, which is how loops are found.
class Templates::Builder {
 public:
  GameObject* Build(const Template& t, Transform* parent) {
    GameObject* root = BuildObject(t, parent, 0);
    // Awakening happens once, for the full tree. Referenced templates go through BuildObject and
    // not Build, so their parts are not awakened before siblings, fields and overrides are in
    // place.
    if (root) World::Get().AwakenTree(root);
    return root;
  }

 private:
  // Touches only the values the template gives. For a referenced child it runs twice, first with
  // the referenced template's values and then with the child's, so the child's win.
  static void PlaceLocally(const Template& t, Transform& transform) {
    if (t.localPosition) transform.localPosition = *t.localPosition;
    if (t.localRotation) transform.SetLocalEulerAngles(*t.localRotation);
    if (t.localScale) transform.localScale = *t.localScale;
  }

  GameObject* BuildObject(const Template& t, Transform* parent, int depth) {
    World& world = World::Get();
    GameObject* o = world.CreateGameObject(t.name);
    // Keeps the address of t, also for inline children inside their parent's vector, so a Template
    // must not be moved or changed once objects were built from it.
    o->sourceTemplate = &t;
    o->activeSelf_ = t.active;
    if (parent) o->transform().SetParent(parent, false);
    PlaceLocally(t, o->transform());
    for (const auto& entry : t.components) {
      std::unique_ptr<Component> c = ComponentRegistry::Create(entry.type);
      if (!c) {
        Log::Write(LogSeverity::Error,
                   "Template " + t.path + ": unknown component type '" + entry.type + "'");
        continue;
      }
      Component* raw = o->Attach(std::move(c), false);
      try {
        raw->ReadFields(entry.fields);
      } catch (const std::exception& e) {
        Log::Write(LogSeverity::Error, "Exception reading the fields of " + entry.type + " in template " +
                                           (t.path.empty() ? t.name : t.path) + ": " + e.what());
      }
    }
    for (const Template& child : t.children) {
      if (child.reference.empty()) {
        BuildObject(child, &o->transform(), depth + 1);
        continue;
      }
      // Only references are on the stack, not the outermost path. A template A with itself as a
      // child therefore gives an outer A with one A inside, and the third is left out. Siblings
      // may name the same template, since each entry is popped after its build. Depth runs on
      // across references, so long chains end as well.
      if (std::find(stack_.begin(), stack_.end(), child.reference) != stack_.end() || depth >= MAX_DEPTH) {
        Log::Write(LogSeverity::Error, "Template " + (t.path.empty() ? t.name : t.path) +
                                           " refers to itself through " + child.reference +
                                           "; that child is left out");
        continue;
      }
      // Load may add to the cache in the middle of a build; t is unaffected because map inserts do
      // not move existing entries.
      const Template* referenced = Templates::Load(child.reference);
      if (!referenced) continue;  // Load logged why
      stack_.push_back(child.reference);
      GameObject* c = BuildObject(*referenced, &o->transform(), depth + 1);
      stack_.pop_back();
      // Overrides apply after the referenced root is built and before the tree is awakened.
      if (child.hasName) c->name = child.name;
      if (child.hasActive) c->activeSelf_ = child.active;
      PlaceLocally(child, c->transform());
    }
    return o;
  }

  std::vector<std::string> stack_;
};

void Templates::SetFormat(std::shared_ptr<const TemplateFormat> format) {
  // Replacing the format may free the old one, so a pointer from Format() should not be kept
  // across this call. Templates already cached are not parsed again.
  State().format = std::move(format);
}

const TemplateFormat* Templates::Format() {
  return State().format.get();
}

std::optional<Template> Templates::Parse(std::u16string_view text, const std::string& path,
                                         std::string& error) {
  const TemplateFormat* format = Format();
  if (!format) {
    error = "no template format is installed";
    return std::nullopt;
  }
  Template t;
  t.path = path;
  // The default name, which a "name" key replaces: "Fx/Dust" starts out as "Dust".
  t.name = LastSegment(path);
  Parser parser(*format, path);
  if (!parser.ParseObject(text, t, false, 0)) {
    error = parser.error();
    return std::nullopt;
  }
  return t;
}

const Template* Templates::Load(std::string_view path) {
  TemplateState& s = State();
  // Only successes are cached. A failed path is read and logged again on the next call, so it can
  // succeed later.
  if (auto it = s.cache.find(path); it != s.cache.end()) return it->second.get();
  const std::string p(path);
  const auto text = Assets::LoadText(p);
  if (!text) {
    Log::Write(LogSeverity::Error, "Template not found: " + p);
    return nullptr;
  }
  std::string error;
  auto t = Parse(Utf8ToUtf16(*text), p, error);
  if (!t) {
    Log::Write(LogSeverity::Error, "Malformed template " + p + ": " + error);
    return nullptr;
  }
  auto stored = std::make_unique<Template>(std::move(*t));
  // Taken before the move; the Template itself stays where it is when its unique_ptr changes
  // hands.
  const Template* result = stored.get();
  s.cache.emplace(p, std::move(stored));
  return result;
}

void Templates::LoadAsync(std::string_view path, std::function<void(const Template*)> done,
                          const Object* owner) {
  // The lifetime is captured, not the owner pointer, which may dangle by the time the callback
  // runs. Without an owner there is no check.
  std::shared_ptr<const Lifetime> life = owner ? owner->lifetime() : nullptr;
  // The path is copied because the caller's view may be gone when the queue runs.
  MainThreadQueue::Post([p = std::string(path), done = std::move(done), life = std::move(life)] {
    if (life && !life->alive) return;
    const Template* t = Load(p);
    // An empty callback is allowed; the call then only fills the cache.
    if (done) done(t);
  });
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  const Template* t = Load(path);
  return t ? Instantiate(*t, parent) : nullptr;
}

GameObject* Templates::Instantiate(const Template& t, Transform* parent) {
  // A null parent is valid and skips this test; only a given parent has to be alive.
  if (parent && !parent->gameObject().alive()) {
    Log::Write(LogSeverity::Error,
               "Instantiate " + (t.path.empty() ? t.name : t.path) + ": the parent is destroyed");
    return nullptr;
  }
  if (ComponentRegistry::instantiatedTrace) ComponentRegistry::instantiatedTrace(t.path);
  return Builder().Build(t, parent);
}

GameObject* Templates::Instantiate(GameObject* original, Transform* parent) {
  if (!original || !original->alive()) {
    Log::Write(LogSeverity::Error, "Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  if (!original->sourceTemplate) {
    Log::Write(LogSeverity::Error, "Instantiate: '" + original->name + "' was not built from a template");
    return nullptr;
  }
  // Builds from the template, not from the object's present state, so changes made since it was
  // created are not copied. For a referenced child this is the referenced template, without the
  // overrides of the child entry.
  return Instantiate(*original->sourceTemplate, parent);
}

void Templates::ClearCache() {
  TemplateState& s = State();
  // The next Load of a path reads the asset again, while existing objects keep the old Template.
  // The retired list grows with each clear.
  for (auto& [path, t] : s.cache) s.retired.push_back(std::move(t));
  s.cache.clear();
}

}  // namespace engine
