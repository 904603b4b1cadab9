Imports System
Namespace N
<Serializable()> Public Class C(Of T As {Class, New})
  Inherits B
  Implements I
  Dim a, b() As Integer = 1
  Public Sub New()
  End Sub
  Public Function F(ByVal x As Integer) As Integer Implements I.F
    If x Then
    End If
  End Function
  Declare Sub Beep Lib "k" Alias "b" (ByVal t As Integer)
  Enum E
    A = 1
  End Enum
End Class
End Namespace
