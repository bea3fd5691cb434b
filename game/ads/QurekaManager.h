#pragma once
// QurekaManager: the quiz-game link. Its link buttons (qurekaList) appear once the server has
// turned ads on; ShowQurekaAds opens `url` (the quizUrl setting when the scene leaves it
// empty) in the system's browser, through the gates. Only an http or https address is
// handed over, as one argument, never through a shell.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class QurekaManager : public eng::Behaviour {
    ENG_COMPONENT(QurekaManager)

public:
    static eng::Ref<QurekaManager> Instance;

    std::string url;
    std::vector<eng::Ref<eng::GameObject>> qurekaList;

    void Awake() override;
    void Start() override;
    void ShowQurekaAds();

    static void Reflect(eng::TypeBuilder<QurekaManager>& t);

private:
    eng::Routine ShowLinksWhenAdsOn();
};

}  // namespace game
