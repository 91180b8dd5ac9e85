#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Component;

// A scene or template file that cannot be read; the text names the file, the object path and
// the field.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a value is being read from, for errors and for references resolved after the whole
// file has been built.
class FieldReader {
 public:
  std::string file;
  std::string objectPath;
  std::string component;
  std::string field;
  // Finds an object of the file being read by its path; set by the scene builder.
  std::function<std::shared_ptr<GameObject>(std::string_view path)> findObject;
  std::vector<std::function<void()>> deferred;

  [[noreturn]] void Fail(const std::string& what) const;
  void Warn(const std::string& what) const;
  std::string Where() const;
};

// Maps objects of a copied tree to their copies.
class RemapTable {
 public:
  std::map<const Object*, std::shared_ptr<Object>> map;
  std::shared_ptr<Object> Find(const Object* original) const {
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
  }
};

template <class E>
struct EnumNames;  // specialise: static const std::vector<std::pair<std::string_view, E>>& Get();

template <class S>
struct StructFields;  // specialise: static const std::vector<StructField<S>>& Get();

template <class T, class = void>
struct FieldCodec;

namespace detail {
template <class T>
concept HasEnumNames = requires {
  EnumNames<T>::Get();
};
template <class T>
concept HasStructFields = requires {
  StructFields<T>::Get();
};
template <class T>
concept LoadableAsset = requires(std::string_view p) {
  { T::LoadAsset(p) } -> std::convertible_to<std::shared_ptr<T>>;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

inline std::string JsonTypeName(const nlohmann::json& j) { return j.type_name(); }
// A number as written, anything else by its kind (so that a long text is not quoted in full).
std::string JsonValueText(const nlohmann::json& j);

// A whole JSON number within [min, max].
bool WholeNumberWithin(const nlohmann::json& j, std::int64_t min, std::uint64_t max);
bool IsWholeNumber(const nlohmann::json& j, std::int64_t value);
// A number no larger than `limit` either way; anything else (a text, or a value that would
// become infinite as a float) is an error.
double ReadFiniteNumber(const nlohmann::json& j, double limit, FieldReader& r);

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out, FieldReader& r) {
    if (!j.is_boolean()) r.Fail("expected true or false, got " + JsonTypeName(j));
    out = j.get<bool>();
  }
  static void Remap(bool&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, FieldReader& r) {
    if (!j.is_number_integer()) r.Fail("expected a whole number, got " + JsonValueText(j));
    // Checked before the conversion, which would wrap 5000000000 to 705032704.
    if (!WholeNumberWithin(j, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                           static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
      r.Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
             std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump());
    out = j.get<T>();
  }
  static void Remap(T&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& j, T& out, FieldReader& r) {
    out = static_cast<T>(ReadFiniteNumber(j, static_cast<double>(std::numeric_limits<T>::max()), r));
  }
  static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, FieldReader& r) {
    if (!j.is_string()) r.Fail("expected a text, got " + JsonTypeName(j));
    out = j.get<std::string>();
  }
  static void Remap(std::string&, const RemapTable&) {}
};

// Up to n numbers, as [x, y(, z)] or {"x": .., "y": ..}, each no larger than `limit` either way.
void ReadVector(const nlohmann::json& j, float* out, int n, FieldReader& r,
                double limit = std::numeric_limits<float>::max());

template <>
struct FieldCodec<Vector2> {
  static void Read(const nlohmann::json& j, Vector2& out, FieldReader& r) { ReadVector(j, &out.x, 2, r); }
  static void Remap(Vector2&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& j, Vector3& out, FieldReader& r) { ReadVector(j, &out.x, 3, r); }
  static void Remap(Vector3&, const RemapTable&) {}
};
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, FieldReader& r);
  static void Remap(Color&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(const nlohmann::json& j, std::optional<T>& out, FieldReader& r) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    T v{};
    FieldCodec<T>::Read(j, v, r);
    out = std::move(v);
  }
  static void Remap(std::optional<T>& v, const RemapTable& t) {
    if (v) FieldCodec<T>::Remap(*v, t);
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && detail::HasEnumNames<E>>> {
  static void Read(const nlohmann::json& j, E& out, FieldReader& r) {
    // A value by its number must still be one of the names.
    for (const auto& [n, v] : EnumNames<E>::Get())
      if ((j.is_string() && n == j.get<std::string>()) || IsWholeNumber(j, static_cast<std::int64_t>(v))) {
        out = v;
        return;
      }
    if (!j.is_string() && !j.is_number_integer()) r.Fail("expected a name, got " + JsonValueText(j));
    std::string known;
    for (const auto& [n, v] : EnumNames<E>::Get())
      known += (known.empty() ? "" : ", ") + std::string(n) + " (" + std::to_string(static_cast<long long>(v)) + ")";
    r.Fail((j.is_string() ? "unknown name '" + j.get<std::string>() + "'" : "unknown value " + j.dump()) +
           " (one of: " + known + ")");
  }
  static void Remap(E&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, FieldReader& r) {
    if (!j.is_array()) r.Fail("expected a list, got " + JsonTypeName(j));
    out.clear();
    out.resize(j.size());
    const std::string field = r.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      r.field = field + "[" + std::to_string(i) + "]";
      FieldCodec<T>::Read(j[i], out[i], r);
    }
    r.field = field;
  }
  static void Remap(std::vector<T>& v, const RemapTable& t) {
    for (auto& e : v) FieldCodec<T>::Remap(e, t);
  }
};

// A field of a small struct, read by name from a JSON object.
template <class S>
struct StructField {
  std::string name;
  std::function<void(const nlohmann::json&, S&, FieldReader&)> read;
  std::function<void(S&, const RemapTable&)> remap;
};

template <class S, class M>
StructField<S> MakeStructField(std::string name, M S::*member) {
  return {std::move(name),
          [member](const nlohmann::json& j, S& s, FieldReader& r) { FieldCodec<M>::Read(j, s.*member, r); },
          [member](S& s, const RemapTable& t) { FieldCodec<M>::Remap(s.*member, t); }};
}

template <class S>
struct FieldCodec<S, std::enable_if_t<detail::HasStructFields<S>>> {
  static void Read(const nlohmann::json& j, S& out, FieldReader& r) {
    if (!j.is_object()) r.Fail("expected an object, got " + JsonTypeName(j));
    const std::string field = r.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const auto& f : StructFields<S>::Get()) {
        if (f.name != it.key()) continue;
        r.field = field + "." + f.name;
        f.read(it.value(), out, r);
        known = true;
      }
      r.field = field;
      if (!known) r.Fail("unknown field '" + it.key() + "'");
    }
  }
  static void Remap(S& s, const RemapTable& t) {
    for (const auto& f : StructFields<S>::Get()) f.remap(s, t);
  }
};

// Assets (sprites, clips, templates ...) by path; a missing one is a warning and stays null.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<detail::LoadableAsset<T>>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<T>& out, FieldReader& r) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) r.Fail("expected an asset path, got " + JsonTypeName(j));
    out = T::LoadAsset(j.get<std::string>());
    if (!out) r.Warn("missing asset '" + j.get<std::string>() + "'");
  }
  static void Remap(std::shared_ptr<T>&, const RemapTable&) {}
};

// Resolves an object path of the file being read into the referenced object or component.
std::shared_ptr<GameObject> ResolveObjectPath(const nlohmann::json& j, FieldReader& r, std::string& componentType);
// The "index" of a component reference, 0 without one; a clear error for anything but a
// whole number from 0.
int ComponentIndexOf(const nlohmann::json& ref, const std::string& where);
[[noreturn]] void FailMissingComponent(const std::string& where, const std::shared_ptr<GameObject>& object);
std::shared_ptr<Component> FindComponentForRef(const std::shared_ptr<GameObject>& object, const std::string& typeName,
                                               const std::function<bool(Component&)>& matches);

// References to objects and components of the same file: a path ("Farm/Cow"), or
// {"object": path, "component": "TypeName"} to pick one component when there are several, with
// "index" to pick the n-th of them (from 0; two wheel joints on one chassis, say).
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, FieldReader& r) {
    out = nullptr;
    if (j.is_null()) return;
    std::string componentType;
    auto object = ResolveObjectPath(j, r, componentType);  // fails on a malformed reference
    (void)object;
    const std::string where = r.Where();
    Ref<T>* target = &out;
    const nlohmann::json ref = j;
    // Paths resolve once every object of the file exists.
    r.deferred.push_back([target, ref, &r, where]() {
      std::string type;
      auto o = ResolveObjectPath(ref, r, type);
      if (!o)
        throw SceneFileError(where + ": no object at '" + (ref.is_string() ? ref.get<std::string>() : ref.dump()) +
                             "'");
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = o;
      } else {
        int skip = ComponentIndexOf(ref, where);
        auto c = FindComponentForRef(o, type, [&skip](Component& c) { return dynamic_cast<T*>(&c) && skip-- == 0; });
        if (!c) FailMissingComponent(where, o);
        *target = Ref<T>(std::shared_ptr<T>(c, dynamic_cast<T*>(c.get())));
      }
    });
  }
  static void Remap(Ref<T>& ref, const RemapTable& t) {
    auto current = ref.LockAny();
    if (!current) return;
    if (auto copy = t.Find(static_cast<const Object*>(current.get()))) {
      ref = Ref<T>(std::shared_ptr<T>(copy, dynamic_cast<T*>(copy.get())));
    }
  }
};

}  // namespace engine
