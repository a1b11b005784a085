// The genre catalogue read from the cloud database, each genre with its category ids. For now
// it carries the load request and the event that start-up waits for.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategoryGenreController : public engine::Component {
 public:
  static QuizCategoryGenreController* Instance;

  static engine::Event<> OnQuizCategoryGenresLoaded;

  // Reads the genres of the content language from the cloud database.
  void LoadQuizCategoryGenres();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::QuizCategory
