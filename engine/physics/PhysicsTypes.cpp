/*
 * Describes the physics components to the reflection registry, pairing the names of fields,
 * properties and actions with the members behind them. RegisterPhysicsTypes is the entry point and
 * runs one helper for each group of types. Component types go through AddType, which describes a
 * type just once, while the value records and the enum are registered by their own calls. Members
 * bound as fields are exposed directly, whereas properties go through a getter and setter so that
 * the component's own code runs on a change.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/HitchJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

namespace {

// Describes T once: Add<T>() returns the same entry on a second registration.
template <class T, class Describe>
void AddType(TypeRegistry& registry, Describe describe) {
    TypeInfo& info = registry.Add<T>();
    // Existing fields mark a type that has already been described. Without this return a second
    // registration would run the description again on the same entry.
    if (!info.fields.empty()) return;
    TypeBuilder<T> builder(info);
    describe(builder);
}

// Binds members of the Collider base on a builder for T and hands the builder back, so that a
// derived type can chain its own fields after the shared ones. The physics world reads both values
// when it flushes a dirty collider.
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& t) {
    return t.Field("isTrigger", &Collider::isTrigger)
        .Field("sharedMaterial", &Collider::sharedMaterial);
}

// These are plain values and not components; PhysicMaterial, for one, is the type of a collider's
// sharedMaterial. They take no TypeRegistry and do not pass through AddType.
void RegisterRecords() {
    RegisterRecord<PhysicMaterial>("PhysicMaterial", [](RecordBuilder<PhysicMaterial>& r) {
        r.Field("name", &PhysicMaterial::name)
            .Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
            .Field("staticFriction", &PhysicMaterial::staticFriction)
            .Field("bounciness", &PhysicMaterial::bounciness);
    });
    RegisterRecord<JointSpring>("JointSpring", [](RecordBuilder<JointSpring>& r) {
        r.Field("spring", &JointSpring::spring)
            .Field("damper", &JointSpring::damper)
            .Field("targetPosition", &JointSpring::targetPosition);
    });
    RegisterRecord<WheelFrictionCurve>(
        "WheelFrictionCurve", [](RecordBuilder<WheelFrictionCurve>& r) {
            r.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
                .Field("extremumValue", &WheelFrictionCurve::extremumValue)
                .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
                .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
                .Field("stiffness", &WheelFrictionCurve::stiffness);
        });
    // The names stand for the numbers 0, 1 and 2, in axis order.
    RegisterEnum<CapsuleDirection>("CapsuleDirection", {{"X", 0}, {"Y", 1}, {"Z", 2}});
}

void RegisterRigidbody(TypeRegistry& registry) {
    AddType<Rigidbody>(registry, [](TypeBuilder<Rigidbody>& t) {
        // Values that need work on a change are properties with setters. The drags and the spin
        // limit are plain fields because the step reads them afresh: PrepareBodies divides by the
        // drags and WriteBackBodies clamps to maxAngularVelocity, so a new value counts from the
        // next step.
        t.Property<float>("mass", &Rigidbody::mass, &Rigidbody::SetMass)
            .Property<glm::vec3>("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
            .Property<glm::vec3>("angularVelocity", &Rigidbody::angularVelocity,
                                 &Rigidbody::SetAngularVelocity)
            .Property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
            .Property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
            .Property<int>("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
            .Property<glm::vec3>("centerOfMass", &Rigidbody::centerOfMass,
                                 &Rigidbody::SetCenterOfMass)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
            .Action("WakeUp", &Rigidbody::WakeUp);
    });
}

void RegisterColliders(TypeRegistry& registry) {
    // The base type is described too, with just the two shared fields. Each shape below repeats
    // them through ColliderFields and adds its own dimensions.
    AddType<Collider>(registry, [](TypeBuilder<Collider>& t) { ColliderFields(t); });
    AddType<BoxCollider>(registry, [](TypeBuilder<BoxCollider>& t) {
        ColliderFields(t).Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    });
    AddType<SphereCollider>(registry, [](TypeBuilder<SphereCollider>& t) {
        ColliderFields(t)
            .Field("center", &SphereCollider::center)
            .Field("radius", &SphereCollider::radius);
    });
    AddType<CapsuleCollider>(registry, [](TypeBuilder<CapsuleCollider>& t) {
        ColliderFields(t)
            .Field("center", &CapsuleCollider::center)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    });
    AddType<MeshCollider>(registry, [](TypeBuilder<MeshCollider>& t) {
        // The geometry itself is exposed as fields, as are the heights of the heightfield below.
        ColliderFields(t)
            .Field("vertices", &MeshCollider::vertices)
            .Field("indices", &MeshCollider::indices);
    });
    AddType<HeightfieldCollider>(registry, [](TypeBuilder<HeightfieldCollider>& t) {
        ColliderFields(t)
            .Field("columns", &HeightfieldCollider::columns)
            .Field("rows", &HeightfieldCollider::rows)
            .Field("cellSize", &HeightfieldCollider::cellSize)
            .Field("heights", &HeightfieldCollider::heights);
    });
}

// A wheel is a Collider as well, but the shared collider fields are left out here. FlushCollider
// ignores isTrigger on a wheel.
void RegisterWheel(TypeRegistry& registry) {
    using W = WheelCollider;
    AddType<W>(registry, [](TypeBuilder<W>& t) {
        // Tuning and driver inputs are fields. The two values at the end of the chain, rpm and
        // isGrounded, are results and get a null setter; the cast gives that null the member
        // function type of a setter.
        t.Field("center", &W::center)
            .Field("radius", &W::radius)
            .Field("suspensionDistance", &W::suspensionDistance)
            .Field("suspensionSpring", &W::suspensionSpring)
            .Field("mass", &W::mass)
            .Field("forwardFriction", &W::forwardFriction)
            .Field("sidewaysFriction", &W::sidewaysFriction)
            .Field("motorTorque", &W::motorTorque)
            .Field("brakeTorque", &W::brakeTorque)
            .Field("steerAngle", &W::steerAngle)
            .Field("wheelDampingRate", &W::wheelDampingRate)
            .Property<float>("rpm", &W::rpm, static_cast<void (W::*)(float)>(nullptr))
            .Property<bool>("isGrounded", &W::isGrounded, static_cast<void (W::*)(bool)>(nullptr));
    });
}

void RegisterTerrain(TypeRegistry& registry) {
    // Terrain is described with its own fields alone, without ColliderFields.
    AddType<Terrain>(registry, [](TypeBuilder<Terrain>& t) {
        t.Field("size", &Terrain::size)
            .Field("alphamapWidth", &Terrain::alphamapWidth)
            .Field("alphamapHeight", &Terrain::alphamapHeight)
            .Field("alphamapLayers", &Terrain::alphamapLayers)
            .Field("alphamaps", &Terrain::alphamaps);
    });
}

void RegisterJoints(TypeRegistry& registry) {
    AddType<HitchJoint>(registry, [](TypeBuilder<HitchJoint>& t) {
        // An empty connectedBody ties the joint to a fixed point in the world. The limits are in
        // degrees per axis: all zero makes a free ball joint, and with other values an axis left
        // at zero still turns freely.
        t.Field("connectedBody", &HitchJoint::connectedBody)
            .Field("anchor", &HitchJoint::anchor)
            .Field("angularLimit", &HitchJoint::angularLimit);
    });
}

}  // namespace

// May be called again for the component types, which AddType then leaves as they are.
void RegisterPhysicsTypes(TypeRegistry& registry) {
    RegisterRecords();
    RegisterRigidbody(registry);
    RegisterColliders(registry);
    RegisterWheel(registry);
    RegisterJoints(registry);
    RegisterTerrain(registry);
}

}  // namespace eng
