/*
 * Reads JSON text into a Value and builds detached game objects from such a document. ParseFile
 * records the file's fingerprint and hands the bytes to ParseText; Build gives the document to a
 * Builder, which creates the objects, fills in their components and finally resolves references
 * between them. A prefab placed in a file goes through Resources and back into Build, so the two
 * recurse. Faults in a value surface as BadValue and are turned into a ContentError at the nearest
 * place that knows the JSON node.
 */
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

// The JSON path of `target` inside `node` ("/objects/0/components/1/mass"), appended to `path`;
// false when it is not there. Only a refused file asks, so the walk costs nothing on the way of
// a file that is accepted.
bool FindPath(const Value& node, const Value* target, std::string& path) {
    // Nodes are compared by address, not by content, so the target has to be a node of this very
    // document; an equal copy would not be found.
    if (&node == target) return true;
    const std::size_t length = path.size();
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            path.append(1, '/').append(it.key());
            if (FindPath(it.value(), target, path)) return true;
            path.resize(length);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            path.append(1, '/').append(std::to_string(i));
            if (FindPath(node[i], target, path)) return true;
            path.resize(length);
        }
    }
    return false;
}

// Holds the state of a single Run: the finished roots, the root under construction and the
// references still to resolve. It keeps pointers into the document, which therefore has to outlive
// the run. A placed prefab gets a Builder of its own, so its references are looked up among its
// own file's roots.
class Builder final : public LoadContext {
public:
    Builder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    std::vector<GameObject*> Run(const Value& document) {
        document_ = &document;
        try {
            if (!document.is_object()) Fail(document, "expected an object with a list \"objects\"");
            for (auto it = document.begin(); it != document.end(); ++it)
                if (it.key() != "objects") Fail(it.value(), "unknown key");
            const auto objects = document.find("objects");
            if (objects == document.end() || !objects->is_array())
                Fail(document, "/objects", "expected a list of objects");
            for (const Value& object : *objects)
                roots_.push_back(&BuildObject(object, true));
            // Resolved once the whole list is built, so a field may refer to an object that stands
            // later in the file.
            for (auto& [node, resolve] : deferred_) {
                try {
                    resolve();
                } catch (const BadValue& e) {
                    Fail(node, e.what());
                }
            }
        } catch (...) {
            // Nothing built so far may outlive a refusal. A root is either in roots_ or still in
            // pendingRoot_, because BuildObject clears the latter before Run adds the root to the
            // list.
            for (GameObject* root : roots_)
                engine_.DiscardDetached(*root);
            if (pendingRoot_) engine_.DiscardDetached(*pendingRoot_);
            throw;
        }
        return roots_;
    }

    // Stores the field being read along with the callback, because by the time the callback runs
    // field_ no longer points there and an error would lose its JSON path.
    void Defer(std::function<void()> resolve) override { deferred_.emplace_back(field_, std::move(resolve)); }

    // "Car/Body/Wheel" picks the root "Car" and looks for "Body/Wheel" below it; a leading slash
    // is ignored. If several roots share the name, the search goes on until one has the rest of
    // the path. Roots are listed only when finished, so a field that calls this while being read
    // would miss later ones; Defer avoids that.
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
    // Refuses the file at `node` (nullptr: the file as a whole), or at a key under it that is missing.
    [[noreturn]] void Fail(const Value* node, std::string_view below, const std::string& message) const {
        std::string path;
        // The document itself has an empty path. For a missing key, `below` names what was
        // expected: an object without a name at index 0 is reported as "/objects/0/name".
        if (node && node != document_ && !FindPath(*document_, node, path)) path.clear();
        path.append(below);
        throw ContentError(file_, std::move(path), message);
    }
    [[noreturn]] void Fail(const Value& node, std::string_view below, const std::string& message) const {
        Fail(&node, below, message);
    }
    [[noreturn]] void Fail(const Value& node, const std::string& message) const { Fail(&node, "", message); }
    [[noreturn]] void Fail(const Value* node, const std::string& message) const { Fail(node, "", message); }

    GameObject& BuildObject(const Value& v, bool isRoot) {
        if (!v.is_object()) Fail(v, "expected an object");
        GameObject* object = nullptr;
        if (const auto prefabName = v.find("prefab"); prefabName != v.end()) {
            if (!prefabName->is_string()) Fail(*prefabName, "expected a resource name");
            Prefab prefab;
            try {
                // The local Prefab shares ownership of the parsed document, so it stays alive
                // during Build below even if loading nested prefabs pushes it out of the cache.
                prefab = Resources::Load(prefabName->get_ref<const std::string&>());
            } catch (const std::exception& e) {
                // A failure to load is reported at the "prefab" key of the placing file, with the
                // inner error as its message. Errors from the Build call below are not wrapped and
                // name the prefab's own file.
                Fail(*prefabName, e.what());
            }
            std::vector<GameObject*> built = ContentLoader::Build(engine_, prefab->value, prefab->file);
            for (std::size_t i = 1; i < built.size(); ++i)
                engine_.DiscardDetached(*built[i]);
            object = built.front();
        } else {
            const auto name = v.find("name");
            if (name == v.end() || !name->is_string()) Fail(v, "/name", "expected the object's name");
            object = &engine_.CreateDetached(name->get<std::string>());
        }
        // Owned by the caller's tree from here; until then, by pendingRoot_ for clean-up.
        if (isRoot) pendingRoot_ = object;
        // For a placed prefab these keys are laid over the object it built, so what is not
        // mentioned keeps the prefab's value. They come in the document's iteration order, so a
        // new key should not count on another having been applied.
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
                    ReadTransform(*object, value);
                else if (key == "components"sv)
                    ReadComponents(*object, value);
                else if (key == "children"sv)
                    ReadChildren(*object, value);
                else
                    Fail(value, "unknown key");
            } catch (const BadValue& e) {
                // A ContentError from deeper down matches neither handler and passes through,
                // keeping its more exact path.
                Fail(value, e.what());
            } catch (const std::out_of_range& e) {
                Fail(value, e.what());
            }
        }
        if (isRoot) pendingRoot_ = nullptr;
        return *object;
    }

    // Accepts a layer's name or its number. A negative result from the name lookup means the name
    // is unknown; a number is passed on without a range check here.
    static int ReadLayer(const Value& v) {
        if (v.is_string()) {
            const int layer = Layers::FromName(v.get<std::string>());
            if (layer < 0) throw BadValue("unknown layer '" + v.get<std::string>() + "'");
            return layer;
        }
        return Decode<int>(v);
    }

    void ReadTransform(GameObject& object, const Value& v) {
        if (!v.is_object()) Fail(v, "expected an object with position, rotation and scale");
        Transform& t = object.transform();
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string_view key = it.key();
            try {
                if (key == "position"sv)
                    t.SetLocalPosition(Decode<Vec3>(it.value()));
                else if (key == "rotation"sv)
                    t.SetLocalRotation(Decode<Quat>(it.value()));
                else if (key == "scale"sv)
                    t.SetLocalScale(Decode<Vec3>(it.value()));
                else
                    Fail(it.value(), "unknown key");
            } catch (const BadValue& e) {
                Fail(it.value(), e.what());
            }
        }
    }

    void ReadComponents(GameObject& object, const Value& list) {
        if (!list.is_array()) Fail(list, "expected a list of components");
        for (const Value& v : list) {
            const auto typeName = v.is_object() ? v.find("type") : v.end();
            // The tests run in this order so that typeName is dereferenced only when it was found.
            if (!v.is_object() || typeName == v.end() || !typeName->is_string())
                Fail(v, "/type", "expected the component's type name");
            const std::string& name = typeName->get_ref<const std::string&>();
            const TypeInfoBase* type = TypeRegistry::Global().Find(name);
            if (!type) Fail(*typeName, "unknown component type '" + name + "'");
            if (!type->creatable()) Fail(*typeName, "the type '" + name + "' cannot be created from content");
            Component& c = object.AddComponent(*type);
            for (auto it = v.begin(); it != v.end(); ++it) {
                const std::string_view key = it.key();
                if (key == "type"sv) continue;
                // Has to be set before the field is read, since Defer takes its error position
                // from here.
                field_ = &it.value();
                try {
                    if (key == "enabled"sv) {
                        c.enabled = Decode<bool>(it.value());
                        continue;
                    }
                    // "type" and "enabled" are handled before this lookup, so a registered field
                    // with either name could not be set from content.
                    const Field* field = type->FindField(key);
                    if (!field) Fail(it.value(), "unknown field of " + name);
                    field->read(c, it.value(), *this);
                } catch (const BadValue& e) {
                    Fail(it.value(), e.what());
                }
            }
            field_ = nullptr;
            // Lists of references are resized while reading, so label them again.
            type->LabelReferences(c);
        }
    }

    void ReadChildren(GameObject& object, const Value& list) {
        if (!list.is_array()) Fail(list, "expected a list of objects");
        for (const Value& v : list) {
            // BuildObject and this method call each other, so the stack grows with the nesting of
            // the document, which ParseText limits to kMaxDepth.
            GameObject& child = BuildObject(v, false);
            child.transform().SetParent(&object.transform(), false);
        }
    }

    Engine& engine_;
    std::string file_;
    const Value* document_ = nullptr;
    std::vector<GameObject*> roots_;
    GameObject* pendingRoot_ = nullptr;
    const Value* field_ = nullptr; // the component field being read
    std::vector<std::pair<const Value*, std::function<void()>>> deferred_;
};

} // namespace

std::vector<GameObject*> ContentLoader::Build(Engine& engine, const Value& document,
                                              const std::string& file) {
    // Placing a prefab builds it inside the file that places it; a prefab that places itself, or
    // a chain too long, is refused before it can exhaust the stack.
    static int nesting = 0;
    // The outermost build sees 0, so 16 builds may be active at once and the 17th is refused. The
    // throw comes before the increment, which keeps the count balanced.
    if (nesting >= kMaxPrefabNesting)
        throw ContentError(file, "",
                           "prefabs placed inside each other more than " + std::to_string(kMaxPrefabNesting) +
                               " deep (does a prefab place itself?)");
    ++nesting;
    // The destructor lowers the count on an exception too; otherwise each refused file would use
    // up a level for good.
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
        // The callback returns true to keep what was parsed and serves just to watch the depth.
        // Its length_error is not a Value::exception, so it passes the first handler and gets its
        // own message below.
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
    // Binary mode keeps line endings untouched, so the hash and the offset of a NUL byte refer to
    // the bytes on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    // Noted before parsing, so a file that turns out to be malformed is still recorded as read.
    ContentFingerprint::Note(path, bytes);
    return ParseText(bytes, displayName);
}

} // namespace engine
