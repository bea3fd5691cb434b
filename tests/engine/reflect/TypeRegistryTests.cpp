/*
 * Registers an enum, a record and a component, then drives the component knowing only its
 * descriptions. The fixture does the registering before each test body and keeps Depot's type
 * info, from which tests look up fields and actions by name. A field pairs a type with a function
 * that finds the member inside a given object, and values cross that border as a Value; an action
 * calls a method with one Value. Transform's position takes another route, through a getter and a
 * setter.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {
namespace {

enum class Drive { Front, Rear, All };

struct Job {
    std::string title;
    float fee = 0.0f;
};

// Has a member for each kind of field under test: int, float, enum, references to an object and to
// a component, and a list of records.
struct Depot : Behaviour {
    ENG_COMPONENT(Depot)
public:
    static Ref<Depot> instance;
    int count = 0;
    float load = 0.0f;
    Drive drive = Drive::Rear;
    Ref<GameObject> gate;
    Ref<Depot> next;
    std::vector<Job> jobs;
    // Not reflected: Say writes it and the test reads it directly.
    std::string last;

    void Reset() { count = 0; }
    void Add(int n) { count += n; }
    void Say(std::string s) { last = std::move(s); }

    static void Reflect(TypeBuilder<Depot>& t) {
        // Passes the address of the static, not its present value, so info->instance() finds a
        // Depot that is assigned long after registration.
        t.Instance(&instance)
            .Field("count", &Depot::count)
            .Field("load", &Depot::load)
            .Field("drive", &Depot::drive)
            .Field("gate", &Depot::gate)
            .Field("next", &Depot::next)
            .Field("jobs", &Depot::jobs)
            .Action("Reset", &Depot::Reset)
            .Action("Add", &Depot::Add)
            .Action("Say", &Depot::Say);
    }
};
Ref<Depot> Depot::instance;

class TypeRegistryTest : public ::testing::Test {
protected:
    TypeRegistryTest() {
        // The numbers are paired with the names by hand and must match the enumerators: Rear is 1,
        // which is what reading the drive field gives.
        RegisterEnum<Drive>("Drive", {{"Front", 0}, {"Rear", 1}, {"All", 2}});
        RegisterRecord<Job>("Job", [](RecordBuilder<Job>& r) { r.Field("title", &Job::title).Field("fee", &Job::fee); });
        RegisterCoreTypes(registry);
        // The fixture is built anew for each test, so all these registrations run again each time.
        info = &registry.Add<Depot>();
    }
    World world;
    TypeRegistry& registry = TypeRegistry::Get();
    const TypeInfo* info;
};

TEST_F(TypeRegistryTest, FieldsReadAndWriteThroughTheirDescriptions) {
    auto* depot = static_cast<Depot*>(GameObject::Create("depot")->AddComponent(registry.Create("Depot")));
    std::string error;
    const FieldDesc* count = info->FindField("count");
    ASSERT_TRUE(WriteValue(*count->type, count->address(depot), Value(7), error));
    EXPECT_EQ(depot->count, 7);
    const FieldDesc* load = info->FindField("load");
    EXPECT_TRUE(WriteValue(*load->type, load->address(depot), Value(3), error)) << "ints widen to floats";
    EXPECT_FALSE(WriteValue(*count->type, count->address(depot), Value(std::string("x")), error));
    EXPECT_EQ(error, "expected a int");

    const FieldDesc* drive = info->FindField("drive");
    EXPECT_EQ(drive->type->name, "Drive");
    EXPECT_EQ(std::get<int>(ReadValue(*drive->type, drive->address(depot))), 1);

    // A Ref field only takes objects of its target type.
    const FieldDesc* next = info->FindField("next");
    GameObject* other = GameObject::Create("other");
    // Cleared so that the message compared below can only come from the write that follows.
    error.clear();
    // References travel as object ids. This id belongs to a live GameObject, so the refusal is
    // about its type, not about a missing object.
    EXPECT_FALSE(WriteValue(*next->type, next->address(depot), Value(other->id()), error));
    EXPECT_EQ(error, "the object is not a Depot");
    EXPECT_TRUE(WriteValue(*next->type, next->address(depot), Value(depot->id()), error));
    EXPECT_EQ(depot->next.get(), depot);
    EXPECT_STREQ(depot->gate.fieldName(), "gate") << "Ref fields are named when the component is made";

    const FieldDesc* jobs = info->FindField("jobs");
    // Resized before listAt is called, because growing the vector later could move its elements
    // and leave the pointer to the second one dangling.
    depot->jobs.resize(2);
    EXPECT_EQ(jobs->type->listSize(jobs->address(depot)), 2u);
    const TypeDesc* job = jobs->type->element;
    EXPECT_EQ(job->name, "Job");
    void* second = jobs->type->listAt(jobs->address(depot), 1);
    const FieldDesc* title = job->FindField("title");
    EXPECT_TRUE(WriteValue(*title->type, title->address(second), Value(std::string("Milk")), error));
    EXPECT_EQ(depot->jobs[1].title, "Milk");
}

TEST_F(TypeRegistryTest, ActionsAndStaticInstance) {
    auto* depot = GameObject::Create("depot")->AddComponent<Depot>();
    Depot::instance = depot;
    EXPECT_EQ(info->instance(), depot);
    info->FindAction("Add")->invoke(depot, Value(5));
    EXPECT_EQ(depot->count, 5);
    EXPECT_EQ(info->FindAction("Add")->arg, ArgKind::Int);
    info->FindAction("Say")->invoke(depot, Value(std::string("hi")));
    EXPECT_EQ(depot->last, "hi");
    // Reset takes no argument, so it is invoked with an empty Value.
    info->FindAction("Reset")->invoke(depot, Value());
    EXPECT_EQ(depot->count, 0);
    EXPECT_EQ(info->FindAction("Nope"), nullptr);
}

TEST_F(TypeRegistryTest, TransformPoseIsReachableAsProperties) {
    const TypeInfo* transform = registry.Find("Transform");
    ASSERT_NE(transform, nullptr);
    GameObject* o = GameObject::Create("o");
    const FieldDesc* position = transform->FindField("position");
    ASSERT_TRUE(position->IsProperty());
    position->set(o->transform(), Value(glm::vec3(1, 2, 3)));
    EXPECT_EQ(o->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(std::get<glm::vec3>(position->get(o->transform())), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace eng
