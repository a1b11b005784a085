// Cloud sign-in and the realtime quiz database. For now it carries the availability event that
// start-up waits for; sign-in and reads come with the cloud services.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class FirebaseController : public engine::Component {
 public:
  // Which read a database result answers.
  enum class CallbackType : int {
    QuizCategoryGenre = 0,
    QuizCategory = 1,
    QuizCategoryQuestions = 2,
    SingleQuizQuestion = 3
  };

  static FirebaseController* Instance;

  // Raised on the main thread once a cloud user is signed in and the database can be read.
  static engine::Event<> OnFirebaseDatabaseAvailable;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
