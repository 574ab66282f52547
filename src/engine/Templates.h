// Object templates: data files under assets/ in the game's record text, naming registered
// component types and their field values, with child objects nested or referenced:
//   {type:Sprite,name:Hero,speed:2,components:[{type:Shadow}],children:[{template:Fx/Dust}],active:True}
// Instantiate builds the objects, reads every field, then runs Awake on every component.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/TemplateFields.h"

namespace engine {

class GameObject;
class Object;
class Transform;

struct Template {
  struct ComponentEntry {
    std::string type;
    TemplateFields fields;
  };

  std::string path;  // the asset it came from; empty for nested templates
  std::string name;
  bool active = true;
  std::vector<ComponentEntry> components;
  std::vector<Template> children;
  // A child given as {template:Path}: built from that template; name and active override
  // it only when given.
  std::string reference;
  bool hasName = false;
  bool hasActive = false;
  // "localPosition:{x:..,y:..,z:..}" on an object: where it sits against its parent;
  // "localRotation" (Euler angles in degrees) and "localScale" likewise.
  std::optional<Vector3> localPosition;
  std::optional<Vector3> localRotation;
  std::optional<Vector3> localScale;
};

class Templates {
 public:
  static void SetFormat(std::shared_ptr<const TemplateFormat> format);
  [[nodiscard]] static const TemplateFormat* Format();

  // Parses a template text; on failure returns nullopt and sets error.
  [[nodiscard]] static std::optional<Template> Parse(std::u16string_view text, const std::string& path,
                                                     std::string& error);
  // Loaded once and kept. Missing or malformed: nullptr and one logged error (each call).
  [[nodiscard]] static const Template* Load(std::string_view path);
  // Loads on a later frame (through the completion queue); the callback gets null on
  // failure and is skipped when its owner has been destroyed meanwhile.
  static void LoadAsync(std::string_view path, std::function<void(const Template*)> done,
                        const Object* owner = nullptr);

  // A new object tree, or nullptr (logged) when the template cannot be loaded. The
  // template must outlive the objects (loaded ones always do).
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
  // A fresh copy of an object built from a template (its sourceTemplate); nullptr and a
  // logged error for objects made in code.
  static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

  // Forgets loaded templates (tests). Objects keep valid sourceTemplate pointers.
  static void ClearCache();

 private:
  class Builder;
};

}  // namespace engine
