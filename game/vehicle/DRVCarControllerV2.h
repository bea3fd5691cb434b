#pragma once
// DRVCarControllerV2: drives one four-wheeled body (the player's truck, an AI car) from a few
// input values: engine speed, clutch, an automatic six-speed gearbox, reversing on brake
// input, a limited differential, brakes with anti-lock and traction control, anti-roll
// bars, speed-dependent steering, lamps and roll-over recovery.
//
// Scheduling:
//  - Update: the player's per-frame step (input, steering, lamps, recovery, gearbox...);
//    skipped for AI cars.
//  - FrameLoop: the same per-frame work for AI cars (without reading input), once every
//    TargetFrameRate.Upfrequency seconds; for other cars it ends at its first pass.
//  - PhysicsLoop: engine, brakes, differential, anti-roll bars and smoke of every car, once
//    every Upfrequency seconds, not every physics step. The torques it sets stay on the
//    wheels for the physics steps in between.
//
// Speeds are in `speed` units: the body's velocity magnitude (m/s) times 3, shown and
// compared as km/h by the rest of the game.
//
// Sources by area: DRVCarControllerV2.cpp (life cycle, scheduling, engine start),
// _drive.cpp (engine, drive torque, brakes, differential, anti-roll), _gearbox.cpp,
// _input.cpp (devices, on-screen controls, tilt, on-screen wheel, steering, lamps,
// recovery), _cosmetic.cpp (ground kind and the hooks of sounds, smoke, wheels, damage,
// chassis, dashboard).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/IVehicleInput.h"
#include "game/vehicle/TorqueCurve.h"
#include "game/vehicle/VehicleLamp.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {


enum class WheelType { FWD = 0, RWD = 1, AWD = 2 };
enum class GroundMaterial { Asphalt = 0, Grass = 1, Sand = 2 };
enum class MobileGUIType { UIController = 0, NGUIController = 1 };
enum class DashboardType { UIDashboard = 0, NGUIDashboard = 1 };

class DRVCarControllerV2 : public eng::Behaviour {
    ENG_COMPONENT(DRVCarControllerV2)

public:
    // ---- Settings (a truck's real values are its prefab's data)
    bool mobileController = false;  // on-screen controls, else keyboard and game-pad
    MobileGUIType _mobileControllerType = MobileGUIType::UIController;
    bool AIController = false;  // driven by an AI driver
    bool dashBoard = false;
    DashboardType _dashboardType = DashboardType::UIDashboard;
    bool useAccelerometerForSteer = false;  // tilt steering
    bool steeringWheelControl = false;      // on-screen steering wheel
    float gyroTiltMultiplier = 2.0f;        // tilt steering gain
    bool demoGUI = false;

    eng::Ref<eng::WheelCollider> FrontLeftWheelCollider;  // the fronts steer
    eng::Ref<eng::WheelCollider> FrontRightWheelCollider;
    eng::Ref<eng::WheelCollider> RearLeftWheelCollider;
    eng::Ref<eng::WheelCollider> RearRightWheelCollider;
    std::vector<eng::Ref<eng::WheelCollider>> ExtraRearWheelsCollider;  // further rear axles
    bool applyEngineTorqueToExtraRearWheelColliders = true;
    WheelType _wheelTypeChoise = WheelType::RWD;
    eng::Ref<eng::Transform> COM;      // centre-of-mass point
    eng::Ref<eng::Transform> chassis;  // the visible chassis that leans (none: no lean)

    bool canControl = true;  // inputs are read
    bool runEngineAtAwake = true;
    bool canEngineStall = true;
    bool engineRunning = false;
    bool autoReverse = true;  // brake input may always reverse
    bool automaticGear = true;

    std::vector<TorqueCurve> engineTorqueCurve;  // one per gear: torque factor by speed
    std::vector<float> gearSpeed;                // one per gear: its top speed (speed units)
    float engineTorque = 2500.0f;                // peak wheel torque (N m)
    float maxEngineRPM = 8000.0f;
    float minEngineRPM = 1000.0f;
    float steerAngle = 40.0f;                    // current steering limit (deg), from speed
    float highspeedsteerAngle = 6.0f;            // steering limit at high speed (deg)
    float highspeedsteerAngleAtspeed = 80.0f;    // speed where that limit is reached
    float antiRoll = 10000.0f;                   // anti-roll bar stiffness (N per unit travel)
    float brake = 4000.0f;                       // full brake torque (N m)
    float maxspeed = 220.0f;                     // no drive torque above this speed
    bool useDifferential = true;
    int totalGears = 6;
    bool ABS = true;
    bool ASR = true;
    bool useDamage = true;
    bool UseTerrainSplatMapForGroundPhysic = false;

    std::vector<eng::Ref<VehicleLamp>> headLights;
    std::vector<eng::Ref<VehicleLamp>> brakeLights;
    std::vector<eng::Ref<VehicleLamp>> reverseLights;

    float steeringWheelMaximumsteerAngle = 180.0f;  // on-screen wheel travel each way (deg)
    float steeringWheelGuiScale = 256.0f;           // on-screen wheel size factor
    float steeringWheelXOffset = 30.0f;             // pixels from the left edge
    float steeringWheelYOffset = 30.0f;             // pixels from the bottom edge
    float steeringWheelResetPosspeed = 200.0f;      // return speed of the released wheel (deg/s)

    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;
    float minEngineSoundVolume = 0.05f;
    float maxEngineSoundVolume = 0.85f;
    float maxGearShiftingSoundVolume = 0.3f;
    float maxCrashSoundVolume = 1.0f;
    float maxWindSoundVolume = 0.25f;
    float maxBrakeSoundVolume = 0.35f;

    float chassisVerticalLean = 4.0f;
    float chassisHorizontalLean = 4.0f;

    float randomizeVertices = 1.0f;
    float damageRadius = 0.5f;
    float minimumVertDistanceForDamagedMesh = 0.002f;
    float maximumDamage = 0.5f;
    float minimumCollisionForce = 5.0f;
    float damageMultiplier = 1.0f;
    int maximumContactSparkle = 5;

    float minimumRPMNeedleAngle = 20.0f;
    float maximumRPMNeedleAngle = 160.0f;
    float minimumKMHNeedleAngle = -25.0f;
    float maximumKMHNeedleAngle = 155.0f;

    bool CortineEnable = false;  // the routines have been started once

    // ---- Inputs (0..1; steerInput -1..1, negative = left)
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float clutchInput = 0.0f;
    float handbrakeInput = 0.0f;
    float fuelInput = 1.0f;
    float boostInput = 1.0f;

    // ---- State
    float speed = 0.0f;         // speed units
    float acceleration = 0.0f;  // change of forward velocity per physics step time (m/s^2)
    float lastVelocity = 0.0f;  // forward velocity at the last pass (m/s)
    float engineRPM = 0.0f;
    int currentGear = 0;  // 0-based
    bool changingGear = false;
    bool reversing = false;
    bool canGoReverseNow = false;
    bool engineStarting = false;
    bool headLightsOn = false;
    float brakeLightInput = 0.0f;
    float differentialRatioLeft = 1.0f;
    float differentialRatioRight = 1.0f;
    float differentialDifference = 0.0f;
    float defSteerAngle = 0.0f;  // steerAngle as authored
    float resetTime = 0.0f;      // seconds spent overturned at low speed
    GroundMaterial _groundMaterial = GroundMaterial::Asphalt;

    float steeringWheelsteerAngle = 0.0f;  // on-screen wheel angle (deg)
    bool steeringWheelIsTouching = false;
    glm::vec4 steeringWheelTextureRect{0.0f};  // x, y (from the top-left), width, height
    glm::vec2 steeringWheelWheelCenter{0.0f};  // screen pixels, origin bottom-left
    float steeringWheelOldAngle = 0.0f;
    int touchId = -1;  // the finger holding the wheel, -1 = none
    float _steeringWheelGuiScale = 0.0f;

    // ---- Cosmetic outputs, for the sound and dashboard modules to read
    float engineSoundPitch = 0.0f;
    float engineSoundVolume = 0.0f;
    float windSoundVolume = 0.0f;
    float brakeSoundVolume = 0.0f;
    float rpmNeedleAngle = 0.0f;  // deg
    float kmhNeedleAngle = 0.0f;  // deg

    // ---- Operations
    // Stops a running engine, or starts the engine-start routine; ignored while starting.
    void KillOrStartEngine();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    static void Reflect(eng::TypeBuilder<DRVCarControllerV2>& t);

    // The body this controller drives (its own).
    eng::Rigidbody* body() const { return rigid_.get(); }

private:
    // Scheduling
    void StartRoutines();
    eng::Routine FrameLoop();
    eng::Routine PhysicsLoop();
    void FrameWork();  // everything per frame after the input reading
    void ControlledFrameWork();
    void ReleasedControls();

    // Engine and drive (_drive.cpp)
    void Engine();
    float WheelSpeed() const;  // the `w` of the RPM target: front wheel rim speed / 3.25
    void DecideReverse(float forwardVelocity);
    void ApplyDriveTorque();
    void ApplyMotorTorque(eng::WheelCollider& wheel, float torque, bool leftSide);
    void Braking();
    void Differential();
    void AntiRollBars();
    void AntiRollBar(eng::WheelCollider& left, eng::WheelCollider& right);

    // Gearbox (_gearbox.cpp)
    void Gearbox();
    void Clutch();
    void AutomaticShift();
    void ManualShift(const KeyboardPadInput& keys);
    void RequestShift(int gear);
    eng::Routine ChangeGear(int gear);
    eng::Routine StartEngine();

    // Input, steering, lamps, recovery (_input.cpp)
    void KeyboardInput(IVehicleInput& input);
    void MobileInput(IVehicleInput& input);
    static void AddKeys(IVehicleInput& input, const KeyboardPadInput& keys, OnScreenControls& controls);
    void SetHeadlamps(bool lit);
    void TiltSteering(IVehicleInput& input);
    void PrepareSteeringWheel(IVehicleInput& input);
    void SteeringWheelInput(IVehicleInput& input);
    void GrabSteeringWheel(const TouchPoint& touch);
    void TurnSteeringWheel(const TouchPoint& touch);
    void CentreSteeringWheel(float keySteer);
    float AngleFromWheelCentre(glm::vec2 point) const;
    void ApplySteering();
    void Lights();
    void FlipRecovery();

    // Ground kind and cosmetic hooks (_cosmetic.cpp); the hooks are simple until sounds,
    // particles and meshes exist
    void GroundKind();
    void CreateSoundsAndEffects();
    void WheelModels();
    void WheelCamber();
    void Sounds();
    void Damage();
    void ChassisStep();
    void Dashboard();
    void TyreSmoke();
    void PlayGearShiftSound();
    void PlayEngineStartSound();
    void Crash(const eng::Collision& collision);

    eng::WheelCollider* DrivenLeft() const;
    eng::WheelCollider* DrivenRight() const;

    eng::Ref<eng::Rigidbody> rigid_;
    std::vector<eng::Ref<eng::WheelCollider>> allWheels_;  // every wheel among the car's parts
    eng::Ref<eng::GameObject> audioSources_;               // "All Audio Sources"
    eng::Ref<eng::GameObject> contactParticles_;           // "All Contact Particles"
    // The looping sounds of a running car, under "All Audio Sources".
    eng::Ref<eng::AudioSource> engineSound_, idleSound_, windSound_, brakeSound_;
    bool steeringWheelPrepared_ = false;
    float lastEnginePass_ = 0.0f;  // game time of the last engine pass (s)
    bool engineRanLastPass_ = false;
};

}  // namespace game
