' Shape.vb - VB.Net, No markers
' Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
Option Strict On

Imports System.Collections
Imports System.IO


Namespace Company.Tools

' A drawable shape.
' Keeps its name.
<Serializable()>
Public MustInherit Class Shape
   Inherits Base
   Public MustOverride Function Area() As Double
   
   ' Draws the shape.
   Public Sub Draw(ByRef scale As Integer, _n2 As Double = 1.0)
      Console.WriteLine("draw")
      Count += 1
   
   End Sub
   Public ReadOnly Property Name() As String
      Return m_Name
   
   End Property
   Public Event Changed(ByVal sender As Object)
   
   Public Custom Event Moved()
   
   End Event
   Public Delegate Function Compare(a As Object) As Integer
   
   Private Declare Ansi Function GetTickCount Lib "kernel32" Alias "GetTickCount" () As Integer
   
   Public Function Convert(Of T)(item As Object) As T
      Return Nothing
   
   End Function
   <Obsolete()>
   Protected Friend Overridable Sub OldWay()
   
   End Sub
   Private Sub OnClick()
      Handles Me.Click
   
   End Sub
   Public Sub Dispose() Implements IDisposable.Dispose
   
   End Sub
   Public Shared Function Total() As Integer
      Return 0
   
   End Function

   ' The shown name.
   Private m_Name As String
   Public Shared m_Count As Integer = 0
   Public ReadOnly m_Max As Integer = 10
   Public ReadOnly Dim m_Limit As Integer = 20
   Protected m_values(9) As Integer
   Private WithEvents m_Timer As System.Timers.Timer
   Private m_Area2 As Double


End Class

End Namespace 'Company.Tools

' shape global text
' end of Shape.vb
