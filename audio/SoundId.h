// The id of every playable sound, written by the sound-id tool from the sound table; do not edit.
#pragma once

#include <cstdint>

namespace com::ondrel::Scripts::Audio {
	enum class SoundId : int32_t {
		None = 1,
		Button = 2,
		ButtonQuiz = 39,
		AnswerWrong = 4,
		Buy = 5,
		Coin = 7,
		MessageError1 = 8,
		MessageError2 = 9,
		NotificationShow = 10,
		NotificationHide = 11,
		PopupClose = 13,
		PopupOpenStandard = 14,
		PopupOpenCelebration = 15,
		RefillEnergy = 16,
		CountdownSequence = 17,
		PopUpSwoosh1 = 18,
		PopUpSwoosh2 = 19,
		AnswerCorrect1 = 21,
		AnswerCorrect2 = 22,
		AnswerCorrect3 = 23,
		AnswerCorrect4 = 38,
		QuizFinished1 = 24,
		QuizFinished2 = 25,
		QuizFinished3 = 26,
		QuizFinished4 = 27,
		PointsUp1 = 28,
		PointsUp2 = 29,
		PointsUp3 = 30,
		PointsUp4 = 31,
		PointsUp5 = 32,
		PointsUp6 = 33,
		PointsUp7 = 34,
		PointsUp8 = 35,
		AnswersFlyIn = 36,
		AnswersFlyOut = 37,
		PurchaseSuccessful = 40
	};
}
