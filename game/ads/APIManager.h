#pragma once
// APIManager: the configuration client, one for the whole run (Singleton). When it starts it
// waits for a network connection, then 2 s of game time, and fetches the configured builds
// (GET endPointUrl/gamedetailsdata); GetSucssesResponse takes over this build's ad
// identifiers and the ads switch. A failure leaves ads off for the run, silently.
//
// CallAPI sends one request to endPointUrl/<function>; OnSuccess gets the body of any answer
// (an HTTP error status too), OnFailed the error text of a transport failure.

#include <functional>
#include <string>

#include "engine/net/Http.h"
#include "game/ads/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class APIManager : public Singleton<APIManager> {
    ENG_COMPONENT(APIManager)

public:
    enum class Method { Post = 0, Get = 1 };
    using Callback = std::function<void(const std::string&)>;

    static inline std::string endPointUrl;  // the configServerUrl setting
    std::string TokanNumber;
    bool debugOn = false;

    void Awake() override;
    void Start() override;

    void CallAPI(Method method, std::string function, eng::HttpForm formData, Callback OnSuccess,
                 Callback OnFailed);
    eng::Routine SendWebRequest(Method method, std::string function, eng::HttpForm formData,
                                Callback OnSuccess, Callback OnFailed);

    void GetSucssesResponse(const std::string& data);
    void GetFailResponse(const std::string& data);

    static void Reflect(eng::TypeBuilder<APIManager>& t);

private:
    eng::Routine FetchConfiguration();
};

}  // namespace game
