// The SoundId members' names in declaration order, written by the sound-id tool; do not edit.
#pragma once

#include <array>

#include "audio/SoundId.h"

namespace com::ondrel::Scripts::Audio {
	struct SoundIdMember {
		SoundId Id;
		const char* Name;
	};
	inline constexpr std::array<SoundIdMember, 36> SoundIdMembers = {{
		{SoundId::None, "None"},
		{SoundId::Button, "Button"},
		{SoundId::ButtonQuiz, "ButtonQuiz"},
		{SoundId::AnswerWrong, "AnswerWrong"},
		{SoundId::Buy, "Buy"},
		{SoundId::Coin, "Coin"},
		{SoundId::MessageError1, "MessageError1"},
		{SoundId::MessageError2, "MessageError2"},
		{SoundId::NotificationShow, "NotificationShow"},
		{SoundId::NotificationHide, "NotificationHide"},
		{SoundId::PopupClose, "PopupClose"},
		{SoundId::PopupOpenStandard, "PopupOpenStandard"},
		{SoundId::PopupOpenCelebration, "PopupOpenCelebration"},
		{SoundId::RefillEnergy, "RefillEnergy"},
		{SoundId::CountdownSequence, "CountdownSequence"},
		{SoundId::PopUpSwoosh1, "PopUpSwoosh1"},
		{SoundId::PopUpSwoosh2, "PopUpSwoosh2"},
		{SoundId::AnswerCorrect1, "AnswerCorrect1"},
		{SoundId::AnswerCorrect2, "AnswerCorrect2"},
		{SoundId::AnswerCorrect3, "AnswerCorrect3"},
		{SoundId::AnswerCorrect4, "AnswerCorrect4"},
		{SoundId::QuizFinished1, "QuizFinished1"},
		{SoundId::QuizFinished2, "QuizFinished2"},
		{SoundId::QuizFinished3, "QuizFinished3"},
		{SoundId::QuizFinished4, "QuizFinished4"},
		{SoundId::PointsUp1, "PointsUp1"},
		{SoundId::PointsUp2, "PointsUp2"},
		{SoundId::PointsUp3, "PointsUp3"},
		{SoundId::PointsUp4, "PointsUp4"},
		{SoundId::PointsUp5, "PointsUp5"},
		{SoundId::PointsUp6, "PointsUp6"},
		{SoundId::PointsUp7, "PointsUp7"},
		{SoundId::PointsUp8, "PointsUp8"},
		{SoundId::AnswersFlyIn, "AnswersFlyIn"},
		{SoundId::AnswersFlyOut, "AnswersFlyOut"},
		{SoundId::PurchaseSuccessful, "PurchaseSuccessful"},
	}};
}
