// The maker's addresses, as the build settings give them.
#include "shell/Addresses.h"

namespace tavrell {

// Each address is made from its build-time value at the first call and kept in a function-local
// static, so every call returns a reference to the same string, valid until the program ends.
const std::string& homePageAddress() {
    static const std::string address = TAVRELL_HOME_PAGE;
    return address;
}

const std::string& donatePageAddress() {
    static const std::string address = TAVRELL_DONATE_PAGE;
    return address;
}

const std::string& mailAddress() {
    static const std::string address = TAVRELL_MAIL_ADDRESS;
    return address;
}

const std::string& updateDocumentAddress() {
    static const std::string address = TAVRELL_UPDATE_DOCUMENT;
    return address;
}

const std::string& feedbackAddress() {
    static const std::string address = TAVRELL_FEEDBACK_ADDRESS;
    return address;
}

}  // namespace tavrell
