#include "engine/content/ContentLoader.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFingerprint.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeInfo.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

using namespace std::string_view_literals;

// A JSON path one key deeper ("/objects/0" + "name").
std::string JoinPath(const std::string& at, const std::string& key) {
    std::string path;
    path.reserve(at.size() + 1 + key.size());
    path.append(at).append(1, '/').append(key);
    return path;
}

class Builder final : public LoadContext {
public:
    Builder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    std::vector<GameObject*> Run(const Value& document) {
        try {
            if (!document.is_object()) Fail("", "expected an object with a list \"objects\"");
            for (auto it = document.begin(); it != document.end(); ++it)
                if (it.key() != "objects") Fail("/" + it.key(), "unknown key");
            const Value* objects = document.contains("objects") ? &document["objects"] : nullptr;
            if (!objects || !objects->is_array()) Fail("/objects", "expected a list of objects");
            for (std::size_t i = 0; i < objects->size(); ++i)
                roots_.push_back(&BuildObject((*objects)[i], "/objects/" + std::to_string(i)));
            for (auto& [path, resolve] : deferred_) {
                try {
                    resolve();
                } catch (const BadValue& e) {
                    Fail(path, e.what());
                }
            }
        } catch (...) {
            for (GameObject* root : roots_)
                engine_.DiscardDetached(*root);
            if (pendingRoot_) engine_.DiscardDetached(*pendingRoot_);
            throw;
        }
        return roots_;
    }

    void Defer(std::function<void()> resolve) override {
        deferred_.emplace_back(FieldPath(), std::move(resolve));
    }

    GameObject& ResolveObject(const std::string& path) override {
        std::string_view p = path;
        if (!p.empty() && p.front() == '/') p.remove_prefix(1);
        const auto slash = p.find('/');
        const std::string_view first = p.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name != first) continue;
            if (slash == std::string_view::npos) return *root;
            if (Transform* t = root->transform().Find(p.substr(slash + 1))) return t->gameObject();
        }
        throw BadValue("no object at the path '" + path + "' in this file");
    }

private:
    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& message) {
        throw ContentError(file_, jsonPath, message);
    }

    GameObject& BuildObject(const Value& v, const std::string& at) {
        if (!v.is_object()) Fail(at, "expected an object");
        GameObject* object = nullptr;
        if (v.contains("prefab")) {
            if (!v["prefab"].is_string()) Fail(at + "/prefab", "expected a resource name");
            Prefab prefab;
            try {
                prefab = Resources::Load(v["prefab"].get<std::string>());
            } catch (const std::exception& e) {
                Fail(at + "/prefab", e.what());
            }
            std::vector<GameObject*> built = ContentLoader::Build(engine_, prefab->value, prefab->file);
            for (std::size_t i = 1; i < built.size(); ++i)
                engine_.DiscardDetached(*built[i]);
            object = built.front();
        } else {
            if (!v.contains("name") || !v["name"].is_string())
                Fail(at + "/name", "expected the object's name");
            object = &engine_.CreateDetached(v["name"].get<std::string>());
        }
        // Owned by the caller's tree from here; until then, by pendingRoot_ for clean-up.
        const bool isRoot = at.rfind("/objects/", 0) == 0 && at.find('/', 9) == std::string::npos;
        if (isRoot) pendingRoot_ = object;
        // The JSON path of a key is built where it is needed (a part that reads further, or an
        // error), not for every key of every object.
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string_view key = it.key();
            const Value& value = it.value();
            try {
                if (key == "name"sv)
                    object->name = Decode<std::string>(value);
                else if (key == "prefab"sv)
                    continue;
                else if (key == "tag"sv)
                    object->SetTag(Decode<std::string>(value));
                else if (key == "layer"sv)
                    object->SetLayer(ReadLayer(value));
                else if (key == "active"sv)
                    object->SetActive(Decode<bool>(value));
                else if (key == "transform"sv)
                    ReadTransform(*object, value, JoinPath(at, it.key()));
                else if (key == "components"sv)
                    ReadComponents(*object, value, JoinPath(at, it.key()));
                else if (key == "children"sv)
                    ReadChildren(*object, value, JoinPath(at, it.key()));
                else
                    Fail(JoinPath(at, it.key()), "unknown key");
            } catch (const BadValue& e) {
                Fail(JoinPath(at, it.key()), e.what());
            } catch (const std::out_of_range& e) {
                Fail(JoinPath(at, it.key()), e.what());
            }
        }
        if (isRoot) pendingRoot_ = nullptr;
        return *object;
    }

    static int ReadLayer(const Value& v) {
        if (v.is_string()) {
            const int layer = Layers::FromName(v.get<std::string>());
            if (layer < 0) throw BadValue("unknown layer '" + v.get<std::string>() + "'");
            return layer;
        }
        return Decode<int>(v);
    }

    void ReadTransform(GameObject& object, const Value& v, const std::string& at) {
        if (!v.is_object()) Fail(at, "expected an object with position, rotation and scale");
        Transform& t = object.transform();
        for (auto it = v.begin(); it != v.end(); ++it) {
            try {
                if (std::string_view(it.key()) == "position"sv)
                    t.SetLocalPosition(Decode<Vec3>(it.value()));
                else if (std::string_view(it.key()) == "rotation"sv)
                    t.SetLocalRotation(Decode<Quat>(it.value()));
                else if (std::string_view(it.key()) == "scale"sv)
                    t.SetLocalScale(Decode<Vec3>(it.value()));
                else
                    Fail(JoinPath(at, it.key()), "unknown key");
            } catch (const BadValue& e) {
                Fail(JoinPath(at, it.key()), e.what());
            }
        }
    }

    void ReadComponents(GameObject& object, const Value& list, const std::string& at) {
        if (!list.is_array()) Fail(at, "expected a list of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Value& v = list[i];
            const std::string here = at + "/" + std::to_string(i);
            if (!v.is_object() || !v.contains("type") || !v["type"].is_string())
                Fail(here + "/type", "expected the component's type name");
            const std::string typeName = v["type"].get<std::string>();
            const TypeInfoBase* type = TypeRegistry::Global().Find(typeName);
            if (!type) Fail(here + "/type", "unknown component type '" + typeName + "'");
            if (!type->creatable())
                Fail(here + "/type", "the type '" + typeName + "' cannot be created from content");
            Component& c = object.AddComponent(*type);
            for (auto it = v.begin(); it != v.end(); ++it) {
                const std::string& key = it.key();
                if (std::string_view(key) == "type"sv) continue;
                fieldOf_ = &here;
                fieldKey_ = &key;
                try {
                    if (std::string_view(key) == "enabled"sv) {
                        c.enabled = Decode<bool>(it.value());
                        continue;
                    }
                    const Field* field = type->FindField(key);
                    if (!field) Fail(FieldPath(), "unknown field of " + typeName);
                    field->read(c, it.value(), *this);
                } catch (const BadValue& e) {
                    Fail(FieldPath(), e.what());
                }
            }
            fieldOf_ = fieldKey_ = nullptr;
            // Lists of references are resized while reading, so label them again.
            type->LabelReferences(c);
        }
    }

    void ReadChildren(GameObject& object, const Value& list, const std::string& at) {
        if (!list.is_array()) Fail(at, "expected a list of objects");
        for (std::size_t i = 0; i < list.size(); ++i) {
            GameObject& child = BuildObject(list[i], at + "/" + std::to_string(i));
            child.transform().SetParent(&object.transform(), false);
        }
    }

    Engine& engine_;
    std::string file_;
    std::vector<GameObject*> roots_;
    GameObject* pendingRoot_ = nullptr;
    // The component field being read: its component's JSON path and its key.
    const std::string* fieldOf_ = nullptr;
    const std::string* fieldKey_ = nullptr;
    std::string FieldPath() const { return fieldOf_ ? JoinPath(*fieldOf_, *fieldKey_) : std::string(); }
    std::vector<std::pair<std::string, std::function<void()>>> deferred_;
};

} // namespace

std::vector<GameObject*> ContentLoader::Build(Engine& engine, const Value& document,
                                              const std::string& file) {
    // Placing a prefab builds it inside the file that places it; a prefab that places itself, or
    // a chain too long, is refused before it can exhaust the stack.
    static int nesting = 0;
    if (nesting >= kMaxPrefabNesting)
        throw ContentError(file, "",
                           "prefabs placed inside each other more than " + std::to_string(kMaxPrefabNesting) +
                               " deep (does a prefab place itself?)");
    ++nesting;
    struct Leave {
        ~Leave() { --nesting; }
    } leave;
    return Builder(engine, file).Run(document);
}

Value ContentLoader::ParseText(std::string_view text, const std::string& displayName) {
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw ContentError(displayName, "",
                           "not valid JSON (a NUL byte at offset " + std::to_string(nul) + ")");
    try {
        return Value::parse(text.begin(), text.end(), [](int depth, Value::parse_event_t, Value&) {
            if (depth > kMaxDepth)
                throw std::length_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return true;
        });
    } catch (const Value::exception& e) { // a syntax error, or a number too large for a double
        throw ContentError(displayName, "", std::string("not valid JSON (") + e.what() + ")");
    } catch (const std::length_error& e) {
        throw ContentError(displayName, "", e.what());
    }
}

Value ContentLoader::ParseFile(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    ContentFingerprint::Note(path, bytes);
    return ParseText(bytes, displayName);
}

} // namespace engine
