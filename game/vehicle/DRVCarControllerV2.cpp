// Life cycle and scheduling of the vehicle controller, and its registry description.

#include "game/vehicle/DRVCarControllerV2.h"

#include "engine/core/FrameStages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/TargetFrameRate.h"
#include "game/vehicle/DRVDashboard.h"
#include "game/vehicle/IVehicleInput.h"

namespace game {

namespace {

// Registered once, when the program initialises its globals. Update, FrameLoop and PhysicsLoop all
// time themselves under this one id, so the work of player and AI cars is counted together.
const eng::FrameStages::Id kControllersStage = eng::FrameStages::Register("controllers");

// A truck taken into use while the driving screen is hidden (the garage's truck panel in the
// city) still finds the dashboard that screen holds.
bool SceneHasDashboard() {
    // Walks the whole world and stops at the first match. Objects already marked destroyed are
    // skipped, so a dashboard on its way out does not count as present.
    for (const auto& object : eng::World::Current().objects())
        if (!object->IsDestroyed() && object->GetComponent<DRVDashboard>()) return true;
    return false;
}

}  // namespace

// Prepares the car in an order later steps rely on: the body and wheels are found first, the sound
// holder exists before the loops are made under it, and the routines start last, once all they use
// is in place.
void DRVCarControllerV2::Start() {
    rigid_ = GetComponent<eng::Rigidbody>();
    // This is a global setting, not one of this car: 0.02 s gives 50 physics steps per second for
    // every body. PhysicsLoop does not follow it; it keeps the pace of FastWait.
    eng::Time::SetFixedDeltaTime(0.02f);
    // A car without a body still finishes Start. PhysicsLoop and ChassisStep test rigid_ for
    // themselves and leave out their work.
    if (rigid_) rigid_->maxAngularVelocity = 5.0f;
    else eng::Log::Error(eng::Str("DRVCarControllerV2 on ", transform()->Path(), ": no Rigidbody on the car"));

    std::vector<eng::WheelCollider*> wheels;
    gameObject()->GetComponentsInChildren(wheels, true);
    // The order found here matters to GroundKind, which reports the ground of the first wheel in
    // this list that touches something.
    allWheels_.assign(wheels.begin(), wheels.end());
    // Must be saved before the first frame's steering, because steerAngle is then used as the
    // current limit that varies with speed and no longer holds the authored value.
    defSteerAngle = steerAngle;

    // Holders, at the car's origin, of the sounds and particles made while driving.
    audioSources_ = eng::GameObject::Create("All Audio Sources", transform());
    contactParticles_ = eng::GameObject::Create("All Contact Particles", transform());

    // Clearing the flag makes FrameWork skip Dashboard, so the needle angles keep their initial
    // values; the rest of the car works as usual.
    if (dashBoard && !SceneHasDashboard()) {
        eng::Log::Error(eng::Str("DRVCarControllerV2 on ", transform()->Path(),
                                 ": dashboard inputs not found in the scene; dashboard turned off"));
        dashBoard = false;
    }
    // Needs audioSources_ from above, since MakeLoop uses the holder without a null test.
    // AIController is read here to choose whether the loops fade with distance, so changing it
    // later does not alter them.
    CreateSoundsAndEffects();
    PrepareSteeringWheel(CurrentVehicleInput());

    // Starts the engine's clock at the present. A car first used 60 s into the game would
    // otherwise carry a last pass at 0 s, a full minute back.
    lastEnginePass_ = eng::Time::time();
    // The game may have taken the car into use with its engine running already: then there is
    // nothing to start (a start request would stop it).
    if (runEngineAtAwake && !engineRunning) KillOrStartEngine();
    StartRoutines();
    // Set only after the routines are started: an OnEnable that comes before Start finds false and
    // starts nothing, which keeps each loop from running twice.
    CortineEnable = true;
}

void DRVCarControllerV2::OnEnable() {
    // The routines stop with the component; a car enabled again after its start resumes them.
    if (CortineEnable) StartRoutines();
}

// Call only when no earlier pair is running, or the work is done twice per pass. FrameLoop reads
// AIController once, on entry, so the flag has to be settled before this call.
void DRVCarControllerV2::StartRoutines() {
    StartRoutine(FrameLoop());
    StartRoutine(PhysicsLoop());
}

void DRVCarControllerV2::Update() {
    if (AIController) return;  // driven by FrameLoop
    eng::StageTimer timer(kControllersStage);
    if (canControl) {
        IVehicleInput& input = CurrentVehicleInput();
        if (mobileController) {
            // Both on-screen control sets report through the same input.
            MobileInput(input);
            TiltSteering(input);
            if (steeringWheelControl) SteeringWheelInput(input);
        } else {
            KeyboardInput(input);
        }
        // Follows the input reading so that steering and lamps act on this frame's values, not
        // those of the frame before.
        ControlledFrameWork();
    } else {
        // No device is read on this path, and steering, lamps and roll-over recovery are not
        // stepped either.
        ReleasedControls();
    }
    FrameWork();
    Gearbox();
    WheelModels();
    GroundKind();
}

eng::Routine DRVCarControllerV2::FrameLoop() {
    if (!AIController) co_return;  // the player's car does this work in Update
    for (;;) {
        {
            eng::StageTimer timer(kControllersStage);  // not across the wait
            // Tested on every pass, so an AI car can be released and taken back without restarting
            // the routine.
            if (canControl) {
                ControlledFrameWork();
            } else {
                ReleasedControls();
            }
            FrameWork();
        }
        co_await TargetFrameRate::FastWait();
    }
}

// Runs for player and AI cars alike and does not look at canControl: a released car still gets its
// engine and brake passes, with the gas and brake that ReleasedControls set to zero.
eng::Routine DRVCarControllerV2::PhysicsLoop() {
    for (;;) {
        if (rigid_) {
            eng::StageTimer timer(kControllersStage);
            Engine();
            Braking();
            Differential();
            AntiRollBars();
            TyreSmoke();
        }
        // The wait stays outside the body test. Inside it, a car without a body would loop forever
        // without giving control back.
        co_await TargetFrameRate::FastWait();
    }
}

void DRVCarControllerV2::ControlledFrameWork() {
    ApplySteering();
    Lights();
    FlipRecovery();
}

// Lets go of the pedals only. Steering, handbrake and clutch inputs keep their last values and the
// engine is not stopped; a boost of 1 is the field's initial value, not an extra push.
void DRVCarControllerV2::ReleasedControls() {
    gasInput = 0.0f;
    brakeInput = 0.0f;
    boostInput = 1.0f;
}

void DRVCarControllerV2::FrameWork() {
    Gearbox();
    WheelModels();
    GroundKind();
    WheelCamber();
    // Uses this pass's gas and engine speed. With the default settings, a running engine at 1000
    // RPM and no gas gives the engine loop 0.05 and the idle loop 0.85; at 4500 RPM the pitch is
    // halfway, 1.25.
    Sounds();
    if (useDamage) Damage();
    // The test is required, as ChassisStep uses chassis unchecked. That step also keeps the body's
    // centre of mass on COM, so this too depends on a chassis being set.
    if (chassis) ChassisStep();
    // While control is released the needles hold their last angles. With the defaults, a speed of
    // 110 out of 220 puts the speed needle at -25 + 180 * 0.5 = 65 degrees.
    if (dashBoard && canControl) Dashboard();
}

// Independent of useDamage and canControl. Crash scales its volume by impact speed, so 7.5 m/s
// plays at half of maxCrashSoundVolume and 15 m/s or more at all of it; a collision without
// contacts is silent.
void DRVCarControllerV2::OnCollisionEnter(const eng::Collision& collision) { Crash(collision); }

void DRVCarControllerV2::Reflect(eng::TypeBuilder<DRVCarControllerV2>& t) {
    using C = DRVCarControllerV2;
    // Settings, inputs and running state are all registered, each under its member's own name, so
    // a new field needs its line here to be known to the registry. Private members such as rigid_
    // and allWheels_ are left out; Start fills those in.
    t.Field("mobileController", &C::mobileController)
        .Field("_mobileControllerType", &C::_mobileControllerType)
        .Field("AIController", &C::AIController)
        .Field("dashBoard", &C::dashBoard)
        .Field("_dashboardType", &C::_dashboardType)
        .Field("useAccelerometerForSteer", &C::useAccelerometerForSteer)
        .Field("steeringWheelControl", &C::steeringWheelControl)
        .Field("gyroTiltMultiplier", &C::gyroTiltMultiplier)
        .Field("demoGUI", &C::demoGUI)
        .Field("FrontLeftWheelCollider", &C::FrontLeftWheelCollider)
        .Field("FrontRightWheelCollider", &C::FrontRightWheelCollider)
        .Field("RearLeftWheelCollider", &C::RearLeftWheelCollider)
        .Field("RearRightWheelCollider", &C::RearRightWheelCollider)
        .Field("ExtraRearWheelsCollider", &C::ExtraRearWheelsCollider)
        .Field("applyEngineTorqueToExtraRearWheelColliders", &C::applyEngineTorqueToExtraRearWheelColliders)
        .Field("_wheelTypeChoise", &C::_wheelTypeChoise)
        .Field("COM", &C::COM)
        .Field("chassis", &C::chassis)
        .Field("canControl", &C::canControl)
        .Field("runEngineAtAwake", &C::runEngineAtAwake)
        .Field("canEngineStall", &C::canEngineStall)
        .Field("engineRunning", &C::engineRunning)
        .Field("autoReverse", &C::autoReverse)
        .Field("automaticGear", &C::automaticGear)
        .Field("engineTorqueCurve", &C::engineTorqueCurve)
        .Field("gearSpeed", &C::gearSpeed)
        .Field("engineTorque", &C::engineTorque)
        .Field("maxEngineRPM", &C::maxEngineRPM)
        .Field("minEngineRPM", &C::minEngineRPM)
        .Field("steerAngle", &C::steerAngle)
        .Field("highspeedsteerAngle", &C::highspeedsteerAngle)
        .Field("highspeedsteerAngleAtspeed", &C::highspeedsteerAngleAtspeed)
        .Field("antiRoll", &C::antiRoll)
        .Field("brake", &C::brake)
        .Field("maxspeed", &C::maxspeed)
        .Field("useDifferential", &C::useDifferential)
        .Field("totalGears", &C::totalGears)
        .Field("ABS", &C::ABS)
        .Field("ASR", &C::ASR)
        .Field("useDamage", &C::useDamage)
        .Field("UseTerrainSplatMapForGroundPhysic", &C::UseTerrainSplatMapForGroundPhysic)
        .Field("headLights", &C::headLights)
        .Field("brakeLights", &C::brakeLights)
        .Field("reverseLights", &C::reverseLights)
        .Field("steeringWheelMaximumsteerAngle", &C::steeringWheelMaximumsteerAngle)
        .Field("steeringWheelGuiScale", &C::steeringWheelGuiScale)
        .Field("steeringWheelXOffset", &C::steeringWheelXOffset)
        .Field("steeringWheelYOffset", &C::steeringWheelYOffset)
        .Field("steeringWheelResetPosspeed", &C::steeringWheelResetPosspeed)
        .Field("minEngineSoundPitch", &C::minEngineSoundPitch)
        .Field("maxEngineSoundPitch", &C::maxEngineSoundPitch)
        .Field("minEngineSoundVolume", &C::minEngineSoundVolume)
        .Field("maxEngineSoundVolume", &C::maxEngineSoundVolume)
        .Field("maxGearShiftingSoundVolume", &C::maxGearShiftingSoundVolume)
        .Field("maxCrashSoundVolume", &C::maxCrashSoundVolume)
        .Field("maxWindSoundVolume", &C::maxWindSoundVolume)
        .Field("maxBrakeSoundVolume", &C::maxBrakeSoundVolume)
        .Field("chassisVerticalLean", &C::chassisVerticalLean)
        .Field("chassisHorizontalLean", &C::chassisHorizontalLean)
        .Field("randomizeVertices", &C::randomizeVertices)
        .Field("damageRadius", &C::damageRadius)
        .Field("minimumVertDistanceForDamagedMesh", &C::minimumVertDistanceForDamagedMesh)
        .Field("maximumDamage", &C::maximumDamage)
        .Field("minimumCollisionForce", &C::minimumCollisionForce)
        .Field("damageMultiplier", &C::damageMultiplier)
        .Field("maximumContactSparkle", &C::maximumContactSparkle)
        .Field("minimumRPMNeedleAngle", &C::minimumRPMNeedleAngle)
        .Field("maximumRPMNeedleAngle", &C::maximumRPMNeedleAngle)
        .Field("minimumKMHNeedleAngle", &C::minimumKMHNeedleAngle)
        .Field("maximumKMHNeedleAngle", &C::maximumKMHNeedleAngle)
        .Field("CortineEnable", &C::CortineEnable)
        .Field("gasInput", &C::gasInput)
        .Field("brakeInput", &C::brakeInput)
        .Field("steerInput", &C::steerInput)
        .Field("clutchInput", &C::clutchInput)
        .Field("handbrakeInput", &C::handbrakeInput)
        .Field("fuelInput", &C::fuelInput)
        .Field("boostInput", &C::boostInput)
        .Field("speed", &C::speed)
        .Field("acceleration", &C::acceleration)
        .Field("lastVelocity", &C::lastVelocity)
        .Field("engineRPM", &C::engineRPM)
        .Field("currentGear", &C::currentGear)
        .Field("changingGear", &C::changingGear)
        .Field("reversing", &C::reversing)
        .Field("canGoReverseNow", &C::canGoReverseNow)
        .Field("engineStarting", &C::engineStarting)
        .Field("headLightsOn", &C::headLightsOn)
        .Field("brakeLightInput", &C::brakeLightInput)
        .Field("differentialRatioLeft", &C::differentialRatioLeft)
        .Field("differentialRatioRight", &C::differentialRatioRight)
        .Field("differentialDifference", &C::differentialDifference)
        .Field("defSteerAngle", &C::defSteerAngle)
        .Field("resetTime", &C::resetTime)
        .Field("_groundMaterial", &C::_groundMaterial)
        .Field("steeringWheelsteerAngle", &C::steeringWheelsteerAngle)
        .Field("steeringWheelIsTouching", &C::steeringWheelIsTouching)
        .Field("steeringWheelWheelCenter", &C::steeringWheelWheelCenter)
        .Field("steeringWheelOldAngle", &C::steeringWheelOldAngle)
        .Field("touchId", &C::touchId)
        .Field("_steeringWheelGuiScale", &C::_steeringWheelGuiScale)
        .Field("engineSoundPitch", &C::engineSoundPitch)
        .Field("engineSoundVolume", &C::engineSoundVolume)
        .Field("windSoundVolume", &C::windSoundVolume)
        .Field("brakeSoundVolume", &C::brakeSoundVolume)
        .Field("rpmNeedleAngle", &C::rpmNeedleAngle)
        .Field("kmhNeedleAngle", &C::kmhNeedleAngle)
        .Action("KillOrStartEngine", &C::KillOrStartEngine);
}

}  // namespace game
